// SPDX-License-Identifier: MIT
#include "support/damaged_mp3.h"

#include "platform/player/mp3_scan.h"

namespace zorvik::testing {

// Makes repeatable damage in MP3 data. withRottenFrames scans the file for its frame offsets and
// hands the bytes behind each chosen frame's header to scramble, which steps a wrapping 32-bit
// generator and writes its top byte. The same input gives the same damage.
void scramble(std::string& bytes, std::size_t from, std::size_t to, std::uint32_t seed) {
    for (std::size_t i = from; i < to; ++i) {
        seed = seed * 1664525 + 1013904223;
        bytes[i] = static_cast<char>(seed >> 24);
    }
}

std::string withRottenFrames(const std::string& mp3, std::size_t first, std::size_t last) {
    const Mp3Layout layout = scanMp3(reinterpret_cast<const unsigned char*>(mp3.data()), mp3.size());
    std::string rotten = mp3;
    constexpr std::size_t headerBytes = 4;
    for (std::size_t frame = first; frame < last; ++frame) {
        // The last frame has no successor, so it runs to the end the scan found.
        const std::size_t end =
            frame + 1 < layout.frameOffsets.size() ? layout.frameOffsets[frame + 1] : layout.end;
        scramble(rotten, layout.frameOffsets[frame] + headerBytes, end, static_cast<std::uint32_t>(frame));
    }
    return rotten;
}

} // namespace zorvik::testing
