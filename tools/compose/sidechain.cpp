// SPDX-License-Identifier: MIT
#include "sidechain.h"

#include "grid.h"

#include <algorithm>

namespace zorvik {

namespace {

constexpr double attackSeconds = 0.004;
// Shorter than a beat, so the pads breathe back in before the next kick.
constexpr double releaseSeconds = 0.24;

} // namespace

Sidechain::Sidechain(const std::vector<Note>& kicks) {
    std::vector<Note> sorted = kicks;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    for (const Note& k : sorted) {
        starts.push_back(barToSample(k.start));
        strengths.push_back(std::min(1.0, k.velocity));
    }
}

double Sidechain::gain(long sample, double depth) {
    // Called with rising samples: move on to the latest kick at or before this sample.
    while (next + 1 < starts.size() && starts[next + 1] <= sample) {
        ++next;
    }
    if (starts.empty() || starts[next] > sample) {
        return 1.0;
    }
    const double t = (sample - starts[next]) / sampleRate;
    if (t >= releaseSeconds) {
        return 1.0;
    }
    const double recover = 1.0 - t / releaseSeconds;
    const double duck = std::min(1.0, t / attackSeconds) * recover * recover;
    return 1.0 - depth * strengths[next] * duck;
}

} // namespace zorvik
