// SPDX-License-Identifier: MIT
#include "oscillators.h"

#include "grid.h"

#include <cmath>

namespace zorvik {

namespace {

// Correction around a unit step at phase 0 for a phase increment of dt.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phases only ever advance by less than a cycle per sample.
double wrap(double phase) {
    return phase >= 1.0 ? phase - 1.0 : (phase < 0.0 ? phase + 1.0 : phase);
}

} // namespace

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Saw::setFrequency(double hz) {
    inc = hz / sampleRate;
}

double Saw::next() {
    const double value = 2.0 * phase - 1.0 - polyBlep(phase, inc);
    phase = wrap(phase + inc);
    return value;
}

void Pulse::setFrequency(double hz) {
    inc = hz / sampleRate;
}

double Pulse::next() {
    double value = phase < width ? 1.0 : -1.0;
    value += polyBlep(phase, inc);
    value -= polyBlep(wrap(phase - width), inc);
    phase = wrap(phase + inc);
    // Without its mean a narrow pulse carries no DC into the filters and saturators after it.
    return value - (2.0 * width - 1.0);
}

void Sine::setFrequency(double hz) {
    inc = hz / sampleRate;
}

double Sine::next() {
    const double value = std::sin(2.0 * M_PI * phase);
    phase = wrap(phase + inc);
    return value;
}

double Sine::next(double modulation) {
    const double value = std::sin(2.0 * M_PI * (phase + modulation));
    // Modulation may reach several cycles; the phase itself still advances by less than one.
    phase = wrap(phase + inc);
    return value;
}

} // namespace zorvik
