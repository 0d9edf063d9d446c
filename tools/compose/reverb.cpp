// SPDX-License-Identifier: MIT
#include "reverb.h"

#include "grid.h"

#include <cmath>

namespace zorvik {

namespace {

// Mutually prime line lengths between 38 and 85 ms, so that the echoes never pile up on one period.
constexpr int lineLengths[8] = {1687, 1931, 2213, 2473, 2767, 3089, 3371, 3719};
constexpr double preDelaySeconds = 0.022;

// Fast Walsh-Hadamard transform, scaled to keep energy: the lossless mixing at the heart of the network.
void hadamard(std::array<double, 8>& v) {
    for (int len = 1; len < 8; len <<= 1) {
        for (int i = 0; i < 8; i += len << 1) {
            for (int j = i; j < i + len; ++j) {
                const double a = v[j], b = v[j + len];
                v[j] = a + b;
                v[j + len] = a - b;
            }
        }
    }
    for (double& x : v) {
        x *= 0.35355339059327373; // 1 / sqrt(8)
    }
}

} // namespace

Reverb::Reverb(double decaySeconds, double sideWidth) : width(sideWidth) {
    for (int i = 0; i < lineCount; ++i) {
        lines[i].samples.assign(lineLengths[i], 0.0);
        lines[i].gain = std::pow(10.0, -3.0 * lineLengths[i] / (decaySeconds * sampleRate));
        // Highs die sooner than lows, as in a real hall.
        lines[i].damping.setCutoff(6000.0);
    }
    const std::size_t pre = static_cast<std::size_t>(preDelaySeconds * sampleRate);
    preDelayLeft.assign(pre, 0.0);
    preDelayRight.assign(pre, 0.0);
}

void Reverb::process(StereoBuffer& buffer) {
    Svf lowCutL(180.0, 0.7), lowCutR(180.0, 0.7);
    for (long n = 0; n < buffer.size(); ++n) {
        const double inL = preDelayLeft[preDelayPos], inR = preDelayRight[preDelayPos];
        preDelayLeft[preDelayPos] = buffer.left[n];
        preDelayRight[preDelayPos] = buffer.right[n];
        preDelayPos = (preDelayPos + 1) % preDelayLeft.size();

        std::array<double, 8> v;
        for (int i = 0; i < lineCount; ++i) {
            Line& line = lines[i];
            v[i] = line.damping.lowPass(line.samples[line.pos]) * line.gain;
        }
        // Taps with alternating signs give two decorrelated outputs from one network.
        const double outL = v[0] - v[1] + v[2] - v[3] + v[4] - v[5] + v[6] - v[7];
        const double outR = v[0] + v[1] - v[2] - v[3] + v[4] + v[5] - v[6] - v[7];
        hadamard(v);
        for (int i = 0; i < lineCount; ++i) {
            Line& line = lines[i];
            line.samples[line.pos] = v[i] + (i % 2 == 0 ? inL : inR) * 0.5;
            line.pos = (line.pos + 1) % line.samples.size();
        }
        const double mid = 0.5 * (outL + outR), side = 0.5 * width * (outL - outR);
        buffer.left[n] = static_cast<float>(lowCutL.highPass((mid + side) * 0.35));
        buffer.right[n] = static_cast<float>(lowCutR.highPass((mid - side) * 0.35));
    }
}

} // namespace zorvik
