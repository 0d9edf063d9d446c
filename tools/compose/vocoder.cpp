// SPDX-License-Identifier: MIT
#include "vocoder.h"

#include "filters.h"
#include "grid.h"
#include "oscillators.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

constexpr int bandCount = 20;
constexpr double lowestBand = 130.0, highestBand = 7800.0;
// How long a word's output runs on past its speech. The level holding below lifts the word's fading end
// over that time too, so a line carries across the gaps between its words as a held note would.
constexpr double releaseSeconds = 0.25;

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

// A singer holds the note through the syllable where speech rises and falls: the level, smoothed over
// 40 ms both ways in time, is pulled most of the way towards the word's own, so that neither its loud
// vowel nor its fading end swings the mix around it.
void holdLevel(std::vector<double>& y) {
    const long n = static_cast<long>(y.size());
    double energy = 0;
    for (double v : y) {
        energy += v * v;
    }
    if (energy <= 0) {
        return;
    }
    const double word = energy / n;
    std::vector<double> power(n);
    const double a = std::exp(-1.0 / (0.04 * sampleRate));
    double p = word;
    for (long i = 0; i < n; ++i) {
        p = a * p + (1.0 - a) * y[i] * y[i];
        power[i] = p;
    }
    p = word;
    for (long i = n - 1; i >= 0; --i) {
        p = a * p + (1.0 - a) * power[i];
        power[i] = p;
    }
    constexpr double pull = 0.9, most = 4.0, least = 0.25;
    for (long i = 0; i < n; ++i) {
        y[i] *= std::clamp(std::pow(word / (power[i] + 1e-30), 0.5 * pull), least, most);
    }
}

} // namespace

StereoBuffer vocode(const std::vector<float>& speech, double note) {
    const long length = static_cast<long>(speech.size()) + static_cast<long>(releaseSeconds * sampleRate);
    StereoBuffer out(length);
    std::vector<double> sung(length);
    std::vector<Band> analysis, synthesis;
    std::vector<OnePole> followers(bandCount);
    for (int b = 0; b < bandCount; ++b) {
        analysis.emplace_back(bandCentre(b));
        synthesis.emplace_back(bandCentre(b));
        followers[b].setCutoff(60.0);
    }
    // The carrier: a saw with a quieter twin a few cents above for movement, one an octave below for body,
    // and a little noise so that the hissing consonants have something to shape. The voice is sung in the
    // centre, the same on both sides: a speaker that sums the two channels must hear it whole. Its width
    // comes from the room and the echo.
    const double hz = midiToHz(note);
    Saw saw(hz, 0.0), twin(hz * std::pow(2.0, 0.07 / 12.0), 0.0);
    Saw low(hz / 2.0, 0.25);
    Noise hiss(static_cast<std::uint32_t>(note * 1000.0) + static_cast<std::uint32_t>(speech.size()));
    for (long i = 0; i < length; ++i) {
        const double x = i < static_cast<long>(speech.size()) ? speech[i] : 0.0;
        const double carrier = saw.next() + 0.5 * twin.next() + 0.5 * low.next() + 0.4 * hiss.next();
        double y = 0;
        for (int b = 0; b < bandCount; ++b) {
            const double env = followers[b].lowPass(std::fabs(analysis[b].process(x)));
            y += synthesis[b].process(carrier) * env;
        }
        sung[i] = y;
    }
    holdLevel(sung);
    double energy = 0;
    for (double y : sung) {
        energy += y * y;
    }
    const double gain = energy > 0 ? sungRms / std::sqrt(energy / length) : 0.0;
    for (long i = 0; i < length; ++i) {
        out.left[i] = out.right[i] = static_cast<float>(sung[i] * gain);
    }
    return out;
}

} // namespace zorvik
