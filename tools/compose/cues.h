// SPDX-License-Identifier: MIT
#pragma once

// The bars on which the picture does something the music answers. The show's schedule keeps its own rows;
// these are the same bars as the music sees them.

namespace zorvik {

// The sphere breaks further on each of these downbeats.
constexpr int shatterCueBars[] = {12, 14, 15, 16, 18, 20, 22, 24};

// A new scene, a new picture or a new motion starts on each of these.
constexpr int sceneChangeBars[] = {2, 4, 8, 12, 24, 28, 32, 36, 56, 72, 80, 88};

// Everything the spectrogram marks: the cues above, the third picture on 10, the last chord and the end.
constexpr int markedBars[] = {2,  4,  8,  10, 12, 14, 15, 16, 18,  20, 22,
                              24, 28, 32, 36, 56, 72, 80, 88, 104, 108};

} // namespace zorvik
