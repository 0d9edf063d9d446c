// SPDX-License-Identifier: MIT
#pragma once

// A channel vocoder: the spectral envelope of a spoken word imposed on a synthesizer chord, the robot
// singing.

#include "audio_buffer.h"

#include <vector>

namespace zorvik {

// The word sung on the given MIDI note: a stereo result as long as the speech plus a short release.
StereoBuffer vocode(const std::vector<float>& speech, double note);

} // namespace zorvik
