// SPDX-License-Identifier: MIT
#pragma once

// A picture of the finished piece: time left to right, frequency bottom to top on a log scale, with the
// show's cue bars marked and numbered, and the level of the piece in a strip below.

#include <string>
#include <vector>

namespace zorvik {

// Throws std::runtime_error when the file cannot be written.
// pixelsPerBar sets the time scale; bar numbers count from the first sample given.
void drawSpectrogram(const std::vector<float>& left, const std::vector<float>& right, const std::string& path,
                     int pixelsPerBar = 16);

} // namespace zorvik
