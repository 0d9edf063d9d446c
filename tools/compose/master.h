// SPDX-License-Identifier: MIT
#pragma once

// The master bus: DC blocking, a high shelf for air, a soft knee on the peaks, the level that meets the
// loudness target, and a true-peak limiter that keeps the reconstructed waveform under its ceiling.

#include "audio_buffer.h"

namespace zorvik {

struct MasterSettings {
    bool normalize;     // bring the piece to the target loudness; off for the click track
    double targetLufs;  // integrated loudness to aim at
    double ceilingDbtp; // true-peak ceiling of the limiter
};

struct MasterFigures {
    double gainDb;         // level applied before the limiter
    double lufs;           // integrated loudness of the result
    double maxReductionDb; // deepest gain reduction of the limiter
};

StereoBuffer masterMix(const StereoBuffer& mix, const MasterSettings& settings, MasterFigures& figures);

} // namespace zorvik
