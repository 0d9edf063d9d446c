// SPDX-License-Identifier: MIT
#include "loudness.h"

#include "filters.h"
#include "grid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zorvik {

namespace {

// The K-weighting of BS.1770 for 44.1 kHz: a high shelf for the head, then a high pass, both from the
// standard's analogue prototypes.
Biquad headShelf() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner, so that after the bilinear transform it still falls on f0
    // instead of drifting down towards it.
    const double k = std::tan(M_PI * f0 / sampleRate);
    // vh is the shelf's gain as a factor, about 1.585 for 4 dB, which the treble gets in full
    // while the lowest frequencies pass at 1; vb shapes the slope between them.
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

Biquad lowCut() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 puts a double zero at 0 Hz, so a constant offset adds nothing to the
    // loudness once the filter has settled.
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Interpolation kernels for the points a quarter, half and three quarters between two samples.
constexpr int halfTaps = 8;
using Kernel = std::array<double, 2 * halfTaps>;

// Each kernel is a sinc under a Blackman window, reaching eight samples to either side of the
// interpolated point.
std::array<Kernel, 3> interpolationKernels() {
    std::array<Kernel, 3> kernels{};
    for (int p = 1; p <= 3; ++p) {
        double sum = 0;
        for (int j = 0; j < 2 * halfTaps; ++j) {
            // Tap 7 lies on sample n and tap 8 on n + 1: for the halfway point (p = 2) their
            // offsets are -0.5 and +0.5. The quarter fractions keep x from ever being 0, so the
            // division below needs no special case.
            const double x = (j - halfTaps + 1) - p / 4.0; // sample offset from the interpolated point
            const double sinc = std::sin(M_PI * x) / (M_PI * x);
            const double window =
                0.42 + 0.5 * std::cos(M_PI * x / halfTaps) + 0.08 * std::cos(2 * M_PI * x / halfTaps);
            kernels[p - 1][j] = sinc * window;
            sum += kernels[p - 1][j];
        }
        for (double& c : kernels[p - 1]) {
            // With the taps summing to 1, a constant signal is interpolated to exactly its own
            // level.
            c /= sum;
        }
    }
    return kernels;
}

// Largest magnitude on the oversampled grid between sample n and n + 1, for every n.
std::vector<float> intervalPeaks(const std::vector<float>& x) {
    // Built on the first call and shared by the later ones.
    static const std::array<Kernel, 3> kernels = interpolationKernels();
    const long n = static_cast<long>(x.size());
    std::vector<float> peaks(n, 0.0f);
    auto interpolate = [&](const Kernel& k, long i) {
        double v = 0;
        const long first = i - halfTaps + 1;
        // Away from the ends all 16 taps have a sample; near them the other branch leaves out the
        // missing ones, which treats the signal as silent outside its range.
        if (first >= 0 && first + 2 * halfTaps <= n) {
            for (int j = 0; j < 2 * halfTaps; ++j) {
                v += k[j] * x[first + j];
            }
        } else {
            for (int j = 0; j < 2 * halfTaps; ++j) {
                if (first + j >= 0 && first + j < n) {
                    v += k[j] * x[first + j];
                }
            }
        }
        return std::fabs(v);
    };
    for (long i = 0; i < n; ++i) {
        // The samples at both ends of the interval count too; the last sample has no successor and
        // is taken with silence.
        double peak = std::max(std::fabs(x[i]), i + 1 < n ? std::fabs(x[i + 1]) : 0.0f);
        for (const Kernel& k : kernels) {
            peak = std::max(peak, interpolate(k, i));
        }
        peaks[i] = static_cast<float>(peak);
    }
    return peaks;
}

} // namespace

std::vector<double> kWeightedSteps(const std::vector<float>& left, const std::vector<float>& right,
                                   long step) {
    const long n = static_cast<long>(std::min(left.size(), right.size()));
    // Filters carry state from sample to sample, so each channel needs its own pair, and that
    // state runs on across step boundaries.
    Biquad shelfL = headShelf(), shelfR = headShelf(), cutL = lowCut(), cutR = lowCut();
    std::vector<double> steps;
    double acc = 0;
    for (long i = 0; i < n; ++i) {
        const double l = cutL.process(shelfL.process(left[i]));
        const double r = cutR.process(shelfR.process(right[i]));
        acc += l * l + r * r;
        // Only full steps are stored: 10 samples in steps of 4 give two values, and the last two
        // samples are dropped.
        if ((i + 1) % step == 0) {
            steps.push_back(acc / step);
            acc = 0;
        }
    }
    return steps;
}

// Blocks of -20 and -40 LUFS both pass the absolute gate and average -22.97. A relative gate of
// -10 LU then sits at -32.97, drops the quieter block and leaves -20 LUFS.
double gatedLoudness(const std::vector<double>& blocks, double relativeGateLu) {
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        long count = 0;
        for (double z : blocks) {
            // The test for z > 0 keeps digital silence away from the logarithm.
            if (z > 0 && lufsOf(z) > threshold) {
                sum += z;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) {
        return -HUGE_VAL;
    }
    return lufsOf(gatedMean(lufsOf(absolute) + relativeGateLu));
}

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right) {
    // Mean squares in 100 ms steps; blocks are four steps (400 ms, 75% overlap).
    const std::vector<double> steps = kWeightedSteps(left, right, sampleRate / 10);
    std::vector<double> blocks;
    // The first block needs four steps, so a signal shorter than 400 ms yields no blocks and a
    // loudness of minus infinity.
    for (std::size_t i = 3; i < steps.size(); ++i) {
        blocks.push_back((steps[i - 3] + steps[i - 2] + steps[i - 1] + steps[i]) / 4.0);
    }
    return gatedLoudness(blocks, -10.0);
}

std::vector<float> truePeakEnvelope(const std::vector<float>& left, const std::vector<float>& right) {
    const std::vector<float> l = intervalPeaks(left), r = intervalPeaks(right);
    std::vector<float> env(l.size());
    for (std::size_t i = 0; i < env.size(); ++i) {
        // Sample n is touched by the interval before it and the one after it.
        const float before = i > 0 ? std::max(l[i - 1], r[i - 1]) : 0.0f;
        env[i] = std::max(before, std::max(l[i], r[i]));
    }
    return env;
}

LoudnessFigures measureLoudness(const std::vector<float>& left, const std::vector<float>& right) {
    // The braces zero the counter that is incremented below.
    LoudnessFigures f{};
    f.integratedLufs = integratedLoudness(left, right);
    double truePeak = 0, samplePeak = 0, sumL = 0, sumR = 0;
    for (const std::vector<float>* channel : {&left, &right}) {
        for (float v : intervalPeaks(*channel)) {
            truePeak = std::max(truePeak, double(v));
        }
        for (float v : *channel) {
            samplePeak = std::max(samplePeak, double(std::fabs(v)));
            // Tested on the magnitude, so positive and negative peaks count alike, from about
            // 0.99997 upwards.
            if (std::fabs(v) >= 32767.0 / 32768.0) {
                ++f.fullScaleSamples;
            }
        }
    }
    for (float v : left) {
        sumL += v;
    }
    for (float v : right) {
        sumR += v;
    }
    f.truePeakDbtp = toDb(truePeak);
    f.samplePeakDbfs = toDb(samplePeak);
    f.dcLeft = left.empty() ? 0 : sumL / left.size();
    f.dcRight = right.empty() ? 0 : sumR / right.size();
    return f;
}

} // namespace zorvik
