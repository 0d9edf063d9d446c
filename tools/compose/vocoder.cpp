// SPDX-License-Identifier: MIT
#include "vocoder.h"

#include "filters.h"
#include "grid.h"
#include "oscillators.h"

#include <cmath>

namespace zorvik {

namespace {

constexpr int bandCount = 20;
constexpr double lowestBand = 130.0, highestBand = 7800.0;
constexpr double releaseSeconds = 0.06;

double bandCentre(int b) {
    return lowestBand * std::pow(highestBand / lowestBand, double(b) / (bandCount - 1));
}

// Two band passes in a row, each with unity gain at its centre: steep enough that neighbouring bands stay
// apart.
constexpr double bandQ = 5.0;
struct Band {
    explicit Band(double hz) : first(hz, bandQ), second(hz, bandQ) {}
    double process(double x) { return second.bandPass(first.bandPass(x)) / (bandQ * bandQ); }
    Svf first, second;
};

// Every word is sung at the same strength, however loud espeak spoke it.
constexpr double sungRms = 0.12;

} // namespace

StereoBuffer vocode(const std::vector<float>& speech, double note) {
    const long length = static_cast<long>(speech.size()) + static_cast<long>(releaseSeconds * sampleRate);
    StereoBuffer out(length);
    std::vector<Band> analysis, left, right;
    std::vector<OnePole> followers(bandCount);
    for (int b = 0; b < bandCount; ++b) {
        analysis.emplace_back(bandCentre(b));
        left.emplace_back(bandCentre(b));
        right.emplace_back(bandCentre(b));
        followers[b].setCutoff(60.0);
    }
    // The carrier: two saws a few cents apart, one per side, an octave below for body, and a little noise so
    // that the hissing consonants have something to shape.
    const double hz = midiToHz(note);
    Saw sawL(hz * std::pow(2.0, -0.07 / 12.0), 0.0), sawR(hz * std::pow(2.0, 0.07 / 12.0), 0.5);
    Saw low(hz / 2.0, 0.25);
    Noise hiss(static_cast<std::uint32_t>(note * 1000.0) + static_cast<std::uint32_t>(speech.size()));
    for (long i = 0; i < length; ++i) {
        const double x = i < static_cast<long>(speech.size()) ? speech[i] : 0.0;
        const double body = 0.5 * low.next(), noise = 0.4 * hiss.next();
        const double carrierL = sawL.next() + body + noise, carrierR = sawR.next() + body + noise;
        double l = 0, r = 0;
        for (int b = 0; b < bandCount; ++b) {
            const double env = followers[b].lowPass(std::fabs(analysis[b].process(x)));
            l += left[b].process(carrierL) * env;
            r += right[b].process(carrierR) * env;
        }
        out.left[i] = static_cast<float>(l);
        out.right[i] = static_cast<float>(r);
    }
    double energy = 0;
    for (long i = 0; i < length; ++i) {
        energy += 0.5 * (double(out.left[i]) * out.left[i] + double(out.right[i]) * out.right[i]);
    }
    const double gain = energy > 0 ? sungRms / std::sqrt(energy / length) : 0.0;
    for (long i = 0; i < length; ++i) {
        out.left[i] = static_cast<float>(out.left[i] * gain);
        out.right[i] = static_cast<float>(out.right[i] * gain);
    }
    return out;
}

} // namespace zorvik
