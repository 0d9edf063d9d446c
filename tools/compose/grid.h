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
