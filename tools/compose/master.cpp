// SPDX-License-Identifier: MIT
#include "master.h"

#include "filters.h"
#include "grid.h"
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace zorvik {

namespace {

constexpr double codecBandwidth = 15500.0;

// A gentle lift of the air above a few kilohertz (a second-order shelf, Q 0.707).
constexpr double shelfHz = 4500.0, shelfDb = 5.0;

Biquad highShelf() {
    const double a = std::pow(10.0, shelfDb / 40.0), w = 2.0 * M_PI * shelfHz / sampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071), root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * cw + root;
    return Biquad(a * ((a + 1) + (a - 1) * cw + root) / a0, -2.0 * a * ((a - 1) + (a + 1) * cw) / a0,
                  a * ((a + 1) + (a - 1) * cw - root) / a0, 2.0 * ((a - 1) - (a + 1) * cw) / a0,
                  ((a + 1) - (a - 1) * cw - root) / a0);
}

// Leaves everything below the knee alone and bends what lies above it smoothly towards full scale: mild
// saturation that takes the sharpest peaks off before the limiter has to.
double softKnee(double x) {
    constexpr double knee = 0.6;
    const double m = std::fabs(x);
    if (m <= knee) {
        return x;
    }
    const double bent = knee + (1.0 - knee) * std::tanh((m - knee) / (1.0 - knee));
    return x < 0 ? -bent : bent;
}

// Smallest value within `radius` samples on either side, in linear time.
std::vector<float> slidingMinimum(const std::vector<float>& x, long radius) {
    const long n = static_cast<long>(x.size());
    std::vector<float> out(n);
    std::deque<long> window; // indices with increasing values
    long added = 0;
    for (long i = 0; i < n; ++i) {
        for (; added < n && added <= i + radius; ++added) {
            while (!window.empty() && x[window.back()] >= x[added]) {
                window.pop_back();
            }
            window.push_back(added);
        }
        while (window.front() < i - radius) {
            window.pop_front();
        }
        out[i] = x[window.front()];
    }
    return out;
}

// The limiter's gain for every sample. Working offline, it can look both ways: the gain reaches its
// reduction before a peak arrives (attack smoothed backwards in time) and recovers after it (release
// smoothed forwards), and at every sample it is at most what that sample's neighbourhood allows.
std::vector<float> limiterGain(const std::vector<float>& peaks, double ceiling) {
    const long n = static_cast<long>(peaks.size());
    std::vector<float> needed(n);
    for (long i = 0; i < n; ++i) {
        const double p = peaks[i];
        needed[i] = static_cast<float>(p > ceiling ? ceiling / p : 1.0);
    }
    std::vector<float> g = slidingMinimum(needed, static_cast<long>(0.002 * sampleRate));
    const double release = 1.0 - std::exp(-1.0 / (0.08 * sampleRate));
    const double attack = 1.0 - std::exp(-1.0 / (0.0015 * sampleRate));
    double level = 1.0;
    for (long i = 0; i < n; ++i) {
        level = std::min<double>(g[i], level + (1.0 - level) * release);
        g[i] = static_cast<float>(level);
    }
    level = 1.0;
    for (long i = n - 1; i >= 0; --i) {
        level = std::min<double>(g[i], level + (1.0 - level) * attack);
        g[i] = static_cast<float>(level);
    }
    return g;
}

// The master's fixed filters: the air shelf and the cut above what the encoder keeps. The encoder drops
// everything above about 17 kHz; removing it here first, before the limiter sets the peaks, keeps that
// cut from rebuilding peaks the limiter already took off.
StereoBuffer filtered(const StereoBuffer& input) {
    StereoBuffer out(input.size());
    Biquad shelfL = highShelf(), shelfR = highShelf();
    Svf highCutL1(codecBandwidth, 0.5412), highCutL2(codecBandwidth, 1.3066);
    Svf highCutR1(codecBandwidth, 0.5412), highCutR2(codecBandwidth, 1.3066);
    for (long i = 0; i < out.size(); ++i) {
        out.left[i] = static_cast<float>(highCutL2.lowPass(highCutL1.lowPass(shelfL.process(input.left[i]))));
        out.right[i] =
            static_cast<float>(highCutR2.lowPass(highCutR1.lowPass(shelfR.process(input.right[i]))));
    }
    return out;
}

} // namespace

StereoBuffer throughMaster(const StereoBuffer& part, const StereoBuffer& gains) {
    StereoBuffer out = filtered(part);
    for (long i = 0; i < out.size(); ++i) {
        out.left[i] *= gains.left[i];
        out.right[i] *= gains.right[i];
    }
    return out;
}

StereoBuffer masterMix(const StereoBuffer& input, const MasterSettings& settings, MasterFigures& figures,
                       StereoBuffer* gains) {
    const StereoBuffer mix = filtered(input);
    const double ceiling = std::pow(10.0, settings.ceilingDbtp / 20.0);
    StereoBuffer shaped(mix.size());
    auto render = [&](double gain) {
        for (long i = 0; i < mix.size(); ++i) {
            shaped.left[i] = static_cast<float>(softKnee(mix.left[i] * gain));
            shaped.right[i] = static_cast<float>(softKnee(mix.right[i] * gain));
        }
        const std::vector<float> g = limiterGain(truePeakEnvelope(shaped.left, shaped.right), ceiling);
        double deepest = 1.0;
        for (long i = 0; i < mix.size(); ++i) {
            shaped.left[i] *= g[i];
            shaped.right[i] *= g[i];
            deepest = std::min<double>(deepest, g[i]);
        }
        return deepest;
    };

    double gainDb = 0.0;
    if (settings.normalize) {
        // The limiter lowers the loudness a little more the harder it works, so aim twice.
        gainDb = settings.targetLufs - integratedLoudness(mix.left, mix.right);
        for (int round = 0; round < 2; ++round) {
            render(std::pow(10.0, gainDb / 20.0));
            gainDb += settings.targetLufs - integratedLoudness(shaped.left, shaped.right);
        }
    }
    figures.maxReductionDb = toDb(render(std::pow(10.0, gainDb / 20.0)));
    if (gains) {
        *gains = StereoBuffer(mix.size());
        for (long i = 0; i < mix.size(); ++i) {
            // Where the mix is silent, the gain it would have had: the level alone.
            const double level = std::pow(10.0, gainDb / 20.0);
            gains->left[i] = mix.left[i] != 0.0f ? shaped.left[i] / mix.left[i] : static_cast<float>(level);
            gains->right[i] = mix.right[i] != 0.0f ? shaped.right[i] / mix.right[i] : static_cast<float>(level);
        }
    }
    figures.gainDb = gainDb;
    figures.lufs = integratedLoudness(shaped.left, shaped.right);
    return shaped;
}

} // namespace zorvik
