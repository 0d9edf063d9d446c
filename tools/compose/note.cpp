// SPDX-License-Identifier: MIT
#include "note.h"

#include "grid.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

// A start before sample 0 is clamped and lag grows by the skipped time; one past the buffer gives
// an empty span.
NoteSpan noteSpan(double startBars, double seconds, long bufferSize) {
    const double exact = barToSample(startBars);
    const long first = std::max(0L, static_cast<long>(std::ceil(exact)));
    const long end = std::min(bufferSize, static_cast<long>(std::ceil(exact + seconds * sampleRate)));
    return {first, std::max(first, end), (first - exact) / sampleRate};
}

// Needs i below span.end, since the gain turns negative beyond it.
double spanFade(const NoteSpan& span, long i) {
    constexpr double fadeSamples = 0.005 * sampleRate;
    return std::min(1.0, (span.end - i) / fadeSamples);
}

double gateSeconds(const Note& note) {
    return note.length * barMs / 1000.0;
}

// Centre gives pi/4, about 0.707 per side; the squared gains sum to 1.
PanGains panGains(double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
    return {std::cos(angle), std::sin(angle)};
}

} // namespace zorvik
