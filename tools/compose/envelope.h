// SPDX-License-Identifier: MIT
#pragma once

// Amplitude and modulation envelopes, advanced one sample at a time by cheap recurrences.

namespace zorvik {

// Times in seconds. Decay and release are times to fall by 60 dB; the attack is linear.
struct AdsrShape {
    double attack;
    double decay;
    double sustain;
    double release;
};

class Adsr {
  public:
    // gate: how long the key is held, in seconds.
    Adsr(const AdsrShape& shape, double gate);
    double next();
    // Length of the whole envelope in seconds, release included.
    double length() const { return lengthSeconds; }

  private:
    double attackSamples, gateSamples;
    double sustain, decayFactor, releaseFactor;
    double level = 0;
    double t = 0;
    double lengthSeconds;
};

// A plain exponential fall from 1, by 60 dB in the given time.
class Decay {
  public:
    explicit Decay(double seconds);
    double next() {
        const double value = level;
        level *= factor;
        return value;
    }

  private:
    double factor;
    double level = 1;
};

} // namespace zorvik
