// SPDX-License-Identifier: MIT
#include "echo.h"

#include "filters.h"
#include "grid.h"

#include <cmath>
#include <vector>

namespace zorvik {

Echo::Echo(double delayBeats, double repeatGain)
    : delaySamples(delayBeats * samplesPerBeat), feedback(repeatGain) {}

void Echo::process(StereoBuffer& buffer) const {
    // The delay is fractional (a dotted eighth is 14677.03 samples): read between two samples.
    const std::size_t size = static_cast<std::size_t>(delaySamples) + 4;
    std::vector<double> lineL(size, 0.0), lineR(size, 0.0);
    const std::size_t whole = static_cast<std::size_t>(delaySamples);
    const double frac = delaySamples - whole;
    Svf toneL(3800.0, 0.6), toneR(3800.0, 0.6), lowCutL(300.0, 0.6), lowCutR(300.0, 0.6);
    std::size_t pos = 0;
    for (long n = 0; n < buffer.size(); ++n) {
        const std::size_t a = (pos + size - whole) % size, b = (pos + size - whole - 1) % size;
        const double outL = lineL[a] * (1.0 - frac) + lineL[b] * frac;
        const double outR = lineR[a] * (1.0 - frac) + lineR[b] * frac;
        // Ping-pong: the input enters on the left, each echo crosses to the other side and comes back
        // darker.
        const double in = 0.5 * (buffer.left[n] + buffer.right[n]);
        lineL[pos] = in + lowCutL.highPass(toneL.lowPass(outR)) * feedback;
        lineR[pos] = lowCutR.highPass(toneR.lowPass(outL)) * feedback;
        pos = (pos + 1) % size;
        buffer.left[n] = static_cast<float>(outL);
        buffer.right[n] = static_cast<float>(outR);
    }
}

} // namespace zorvik
