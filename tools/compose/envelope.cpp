// SPDX-License-Identifier: MIT
#include "envelope.h"

#include "grid.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

// Turns envelope times into per-sample multipliers: applied for the given time, the factor leaves
// a thousandth of the level, so one second gives 10^(-3/44100) a sample. The 0.1 ms floor keeps a
// zero time from dividing by zero.
double fallFactor(double seconds) {
    return std::pow(10.0, -3.0 / (std::max(seconds, 1e-4) * sampleRate));
}

} // namespace

Adsr::Adsr(const AdsrShape& shape, double gate)
    : attackSamples(std::max(shape.attack * sampleRate, 1.0)), gateSamples(gate * sampleRate),
      sustain(shape.sustain), decayFactor(fallFactor(shape.decay)), releaseFactor(fallFactor(shape.release)),
      lengthSeconds(gate + shape.release) {}

double Adsr::next() {
    // Tested before the attack, so a key let go early falls from the level reached.
    if (t >= gateSamples) {
        level *= releaseFactor;
    } else if (t < attackSamples) {
        level = (t + 1) / attackSamples;
    } else {
        level = sustain + (level - sustain) * decayFactor;
    }
    t += 1;
    return level;
}

Decay::Decay(double seconds) : factor(fallFactor(seconds)) {}

} // namespace zorvik
