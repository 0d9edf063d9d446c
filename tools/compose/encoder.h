// SPDX-License-Identifier: MIT
#pragma once

// The MP3 writer: MPEG-1 Layer III, 128 kbit/s constant, joint stereo, no VBR info frame, an ID3v1 tag at
// the end.

#include "audio_buffer.h"

#include <string>
#include <vector>

namespace zorvik {

struct TrackTag {
    std::string title;
    std::string artist;
};

// Encodes samples [first, first + count) of both channels; throws std::runtime_error if the encoder fails.
std::vector<unsigned char> encodeMp3(const StereoBuffer& audio, long first, long count, const TrackTag& tag);

} // namespace zorvik
