// SPDX-License-Identifier: MIT
#pragma once

// Decodes an MPEG audio stream with libmad, the way the demo's player hears it.

#include <string>
#include <vector>

namespace zorvik {

struct DecodedAudio {
    std::vector<float> left;
    std::vector<float> right;
    int sampleRate = 0;
    long frames = 0;
};

// Throws std::runtime_error when the stream has a frame libmad cannot decode.
DecodedAudio decodeMp3(const std::vector<unsigned char>& bytes);

std::vector<unsigned char> readFile(const std::string& path);

} // namespace zorvik
