// SPDX-License-Identifier: MIT
#include "filters.h"

#include "grid.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

// Runs the filters one sample at a time from stored state. Retuning replaces only the
// coefficients, so a cutoff can move mid-signal without a reset.
void Svf::tune(double cutoffHz, double resonanceQ) {
    const double nyquistGuard = 0.49 * sampleRate;
    // The tangent grows without bound towards half the sample rate, hence the cap at 21609 Hz.
    const double g = std::tan(M_PI * std::clamp(cutoffHz, 10.0, nyquistGuard) / sampleRate);
    k = 1.0 / std::max(resonanceQ, 0.1);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Outputs Svf::process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
}

void OnePole::setCutoff(double cutoffHz) {
    coef = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / sampleRate);
}

DcBlocker::DcBlocker(double cornerHz) : r(1.0 - 2.0 * M_PI * cornerHz / sampleRate) {}

double DcBlocker::process(double x) {
    // Needs the previous input, so lastIn is updated afterwards.
    lastOut = x - lastIn + r * lastOut;
    lastIn = x;
    return lastOut;
}

} // namespace zorvik
