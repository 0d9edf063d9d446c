// SPDX-License-Identifier: MIT
#pragma once

// The musical grid of the piece and how it lands in the encoded file. One bar is 1775 ms, so bar k starts at
// sample 78277.5 * k; every event is placed from its bar and step index through barToSample, never by
// adding up rounded lengths, so no error can accumulate over the 108 bars.

#include "core/show_time.h"

namespace zorvik {

constexpr int sampleRate = 44100;
constexpr int barMs = 1775;
constexpr int beatsPerBar = 4;
constexpr double samplesPerBar = barMs * (sampleRate / 1000.0);
constexpr double samplesPerBeat = samplesPerBar / beatsPerBar;

// The encoder and the decoder together delay the stream by this many samples, so the file starts with the
// musical sample of that index: decoded sample d is musical sample d.
constexpr long codecDelay = 1105;
// Fed to the encoder: exactly 7345 frames after the encoder's padding.
constexpr long fedSamples = 8460288;
// Musical samples rendered, of which the first codecDelay never reach the file.
constexpr long renderedSamples = codecDelay + fedSamples;
constexpr int frameCount = 7345;
constexpr int samplesPerFrame = 1152;

// The track's length is fixed in frames rather than derived: it holds the show and a short tail past its
// end, a few frames that the figures above were chosen for. A show that ends on another bar needs them
// chosen again.
static_assert(
    fedSamples % samplesPerFrame == 0 && frameCount == fedSamples / samplesPerFrame + 1 &&
        showEndBar * samplesPerBar <= double(frameCount) * samplesPerFrame &&
        showEndBar * samplesPerBar > double(frameCount - 8) * samplesPerFrame,
    "the show's end (showEndBar in core/show_time.h) moved: set fedSamples in tools/compose/grid.h to the "
    "multiple of 1152 samples that holds the show and its tail, frameCount to fedSamples / 1152 + 1, and "
    "the tests' 7345 frames (soundtrack_test, support/whole_show.h, player_test) with them");

// The last bar the show cues; after its downbeat only the tail of the ending remains.
constexpr int lastBar = showEndBar;

inline double barToSample(double bars) {
    return bars * samplesPerBar;
}
inline double msToSample(double ms) {
    return ms * (sampleRate / 1000.0);
}
inline double sampleToBar(double sample) {
    return sample / samplesPerBar;
}

} // namespace zorvik
