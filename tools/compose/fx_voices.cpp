// SPDX-License-Identifier: MIT
#include "filters.h"
#include "oscillators.h"
#include "voices.h"

#include "grid.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

std::uint32_t seedOf(const Note& note, std::uint32_t salt) {
    return static_cast<std::uint32_t>(std::llround(note.start * 6400.0)) * 1597334677u + salt;
}

// Exponential sweep between two frequencies as x runs from 0 to 1.
double sweep(double from, double to, double x) {
    return from * std::pow(to / from, x);
}

} // namespace

void renderRiser(const Note& note, StereoBuffer& out) {
    const bool cymbal = note.variant == 1;
    const double seconds = gateSeconds(note);
    const NoteSpan span = noteSpan(note.start, seconds, out.size());
    Noise left(seedOf(note, 1)), right(seedOf(note, 2)), middle(seedOf(note, 3));
    Svf bandL, bandR;
    Saw sawA, sawB;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        const double t = span.lag + double(k) / sampleRate;
        const double x = std::min(1.0, t / seconds);
        if (k % 16 == 0) {
            const double cutoff = cymbal ? sweep(3000.0, 11000.0, x) : sweep(300.0, 9000.0, x);
            bandL.tune(cutoff, cymbal ? 0.6 : 2.2);
            bandR.tune(cutoff * 1.05, cymbal ? 0.6 : 2.2);

            // The tone climbs an octave over the rise and stops with it.
            sawA.setFrequency(midiToHz(note.pitch + 12.0 * x * x - 0.1));
            sawB.setFrequency(midiToHz(note.pitch + 12.0 * x * x + 0.1));
        }
        // Cut at the end with a short fade, so the hit that follows lands in a gap.
        const double end = std::min(1.0, (seconds - t) / 0.02);
        const double level = (cymbal ? x * x * x : x * x) * end * note.velocity;
        // The band pass rings at its resonance; dividing by its q keeps the level where the curve puts it.
        const double q = cymbal ? 0.6 : 2.2;
        // Noise shared by both sides with a little of each side's own: wide, yet never opposed.
        const double shared = middle.next();
        double l = bandL.bandPass(0.8 * shared + 0.6 * left.next()) / q;
        double r = bandR.bandPass(0.8 * shared + 0.6 * right.next()) / q;
        if (!cymbal) {
            // The two tones in the middle, together: one per side, a few cents apart, they drift into
            // opposition and vanish from a speaker that sums the channels.
            const double tone = (sawA.next() + sawB.next()) * M_SQRT1_2 * 0.18 * x;
            l += tone;
            r += tone;
        }
        out.add(i, l * level, r * level);
    }
}

void renderImpact(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 2.5, out.size());
    Noise noise(seedOf(note, 3));
    Svf thump(220.0, 0.7);
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        // A sub tone that drops from 90 to 45 Hz; the phase integrates the falling frequency. Lower, it
        // would only rumble.
        const double phase = 45.0 * t + 45.0 * 0.22 * (1.0 - std::exp(-t / 0.22));
        const double boom = std::tanh(1.4 * std::sin(2.0 * M_PI * phase)) * std::exp(-t / 0.45);
        const double hit = thump.lowPass(noise.next()) * std::exp(-t / 0.06) * 2.0;
        const double s = (0.7 * boom + hit) * std::min(1.0, t / 0.001) * note.velocity * spanFade(span, i);
        out.add(i, s, s);
    }
}

void renderFall(const Note& note, StereoBuffer& out) {
    const double seconds = gateSeconds(note);
    const NoteSpan span = noteSpan(note.start, seconds, out.size());
    Noise left(seedOf(note, 4)), right(seedOf(note, 5));
    Svf bandL, bandR;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        const double t = span.lag + double(k) / sampleRate;
        const double x = std::min(1.0, t / seconds);
        if (k % 16 == 0) {
            bandL.tune(sweep(7000.0, 250.0, x), 1.5);
            bandR.tune(sweep(6500.0, 230.0, x), 1.5);
        }
        const double level = (1.0 - x) * (1.0 - x) * std::min(1.0, t / 0.004) * note.velocity;
        out.add(i, bandL.bandPass(left.next()) * level / 1.5, bandR.bandPass(right.next()) * level / 1.5);
    }
}

void renderClick(const Note& note, StereoBuffer& out) {
    // A windowed sinc: its peak sits on the exact, fractional start, whatever sample that falls between.
    constexpr double halfWidth = 40.0, cutoff = 0.25;
    const double centre = barToSample(note.start);
    const long first = std::max(0L, static_cast<long>(std::ceil(centre - halfWidth)));
    const long end = std::min(out.size(), static_cast<long>(std::floor(centre + halfWidth)) + 1);
    for (long i = first; i < end; ++i) {
        const double x = i - centre;
        const double sinc = x == 0.0 ? 1.0 : std::sin(2.0 * M_PI * cutoff * x) / (2.0 * M_PI * cutoff * x);
        const double window = 0.5 + 0.5 * std::cos(M_PI * x / halfWidth);
        const double s = sinc * window * note.velocity;
        out.add(i, s, s);
    }
}

} // namespace zorvik
