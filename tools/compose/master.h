// SPDX-License-Identifier: MIT
#pragma once

// The master bus (the mixer has already taken off any offset): a high shelf for air, a soft knee on the
// peaks, the level that meets the loudness target, and a true-peak limiter that keeps the reconstructed
// waveform under its ceiling.

#include "audio_buffer.h"

namespace zorvik {

struct MasterSettings {
    bool normalize;     // bring the piece to the target loudness; off for the click track
    double targetLufs;  // integrated loudness to aim at
    double ceilingDbtp; // true-peak ceiling of the limiter
};

// The piece's master: the level that brings the decoded file to about -13.5 LUFS (the encoder's low pass
// and the limiter cost about 0.7 LU), within the target of -12 +- 2 and low enough that the climax keeps
// 11 dB between its loudest hit and its level; and the ceiling the composer starts from before it checks
// the decoded peaks.
constexpr MasterSettings pieceMaster = {true, -12.9, -4.2};

struct MasterFigures {
    double gainDb;         // level applied before the limiter
    double lufs;           // integrated loudness of the result
    double maxReductionDb; // deepest gain reduction of the limiter
};

// The mastered mix. With `gains`, also what the master did to each sample beyond its fixed filters (the
// level, the knee and the limiter, per channel), so that a part of the mix can be passed through it as it
// acted on the whole.
StereoBuffer masterMix(const StereoBuffer& mix, const MasterSettings& settings, MasterFigures& figures,
                       StereoBuffer* gains = nullptr);

// A part of a mix through the master's fixed filters and then the gains it applied to the whole mix.
StereoBuffer throughMaster(const StereoBuffer& part, const StereoBuffer& gains);

} // namespace zorvik
