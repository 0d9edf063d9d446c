// SPDX-License-Identifier: MIT
#pragma once

// The bars on which the picture does something the music answers, as the show's time gives them
// (core/show_time.h): a scene that moves takes its marks along, and the soundtrack's tests then look for the
// music's answers on the new bars.

#include "core/show_time.h"

namespace zorvik {

// The sphere breaks further on each of these downbeats.
inline constexpr const auto& shatterCueBars = shatterBars;

// sceneChangeBars: a new scene, a new picture or a new motion starts on each of these.
// markedBars: everything the spectrogram marks: those, the shatter bars, the third picture, the last chord
// and the end.

} // namespace zorvik
