// SPDX-License-Identifier: MIT
#pragma once

// Band-limited oscillators and a reproducible noise source.

#include <cstdint>

namespace zorvik {

double midiToHz(double note);

// The same sequence on every run: seeded explicitly, never from time or addresses.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) {
            state = 1;
        }
    }
    // Uniform in [-1, 1).
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state * (2.0 / 4294967296.0) - 1.0;
    }
    // Uniform in [0, 1).
    double unit() { return 0.5 * (next() + 1.0); }

  private:
    std::uint32_t state;
};

// Sawtooth with polynomial band-limited steps; phase in [0, 1).
class Saw {
  public:
    Saw() = default;
    Saw(double hz, double startPhase) : phase(startPhase) { setFrequency(hz); }
    void setFrequency(double hz);
    double next();

  private:
    double phase = 0;
    double inc = 0;
};

// Pulse with variable width, band-limited the same way.
class Pulse {
  public:
    Pulse() = default;
    Pulse(double hz, double startPhase, double duty) : phase(startPhase), width(duty) { setFrequency(hz); }
    void setFrequency(double hz);
    void setWidth(double w) { width = w; }
    double next();

  private:
    double phase = 0;
    double inc = 0;
    double width = 0.5;
};

// Sine by phase accumulation; the phase is kept in cycles so that it never loses precision.
class Sine {
  public:
    Sine() = default;
    Sine(double hz, double startPhase) : phase(startPhase) { setFrequency(hz); }
    void setFrequency(double hz);
    double next();
    // Phase modulation input in cycles, for the FM voices.
    double next(double modulation);

  private:
    double phase = 0;
    double inc = 0;
};

} // namespace zorvik
