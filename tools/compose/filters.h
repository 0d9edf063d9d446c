// SPDX-License-Identifier: MIT
#pragma once

// The filters every voice, effect and meter shares.

namespace zorvik {

// Zero-delay-feedback state-variable filter: it stays stable and quiet while its cutoff moves every few
// samples, which the sweeps and filter envelopes need.
class Svf {
  public:
    struct Outputs {
        double low;
        double band;
        double high;
    };

    Svf() = default;
    Svf(double cutoffHz, double resonanceQ) { tune(cutoffHz, resonanceQ); }

    // Cutoff is clamped below Nyquist; q of 0.5 is the gentlest, 0.707 Butterworth, larger values ring. The
    // band pass peaks at a gain of q; divide by q for unity at the centre.
    void tune(double cutoffHz, double resonanceQ);
    Outputs process(double x);
    double lowPass(double x) { return process(x).low; }
    double bandPass(double x) { return process(x).band; }
    double highPass(double x) { return process(x).high; }

  private:
    double a1 = 1, a2 = 0, a3 = 0, k = 1.4;
    double ic1 = 0, ic2 = 0;
};

// First-order low pass: smoothing, damping in feedback paths, envelope followers.
class OnePole {
  public:
    void setCutoff(double cutoffHz);
    void setCoefficient(double a) { coef = a; }
    double lowPass(double x) { return state += coef * (x - state); }
    double highPass(double x) { return x - lowPass(x); }
    double value() const { return state; }

  private:
    double coef = 1;
    double state = 0;
};

// Removes the constant part of a signal with a corner of a few hertz.
class DcBlocker {
  public:
    explicit DcBlocker(double cornerHz = 5.0);
    double process(double x);

  private:
    double r;
    double lastIn = 0, lastOut = 0;
};

// Second-order section in transposed direct form II with coefficients normalised to a0 = 1.
class Biquad {
  public:
    Biquad() = default;
    Biquad(double nb0, double nb1, double nb2, double na1, double na2)
        : b0(nb0), b1(nb1), b2(nb2), a1(na1), a2(na2) {}
    double process(double x) {
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

  private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double s1 = 0, s2 = 0;
};

} // namespace zorvik
