// SPDX-License-Identifier: MIT
#pragma once

// Where the frames of an MPEG audio stream lie, found from their headers alone (no decoding): enough to
// know the stream's length, to seek to a frame and to hand the decoder only whole frames.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvik {

struct Mp3FrameHeader {
    int version = 0; // 10 for MPEG-1, 20 for MPEG-2, 25 for MPEG-2.5
    int layer = 0;   // 1, 2 or 3
    unsigned sampleRate = 0;
    unsigned channels = 0;
    unsigned samplesPerFrame = 0;
    std::size_t length = 0; // bytes, header included

    // Frames of one stream share version, layer and sample rate; a header that differs is a false sync.
    bool sameStreamAs(const Mp3FrameHeader& other) const {
        return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
    }
};

// The four header bytes at p, or nothing when they are not a frame header this scan can size (free-format
// frames, reserved values).
std::optional<Mp3FrameHeader> parseFrameHeader(const unsigned char* p);

struct Mp3Layout {
    unsigned sampleRate = 0;
    unsigned channels = 0;
    unsigned samplesPerFrame = 0;
    std::vector<std::size_t> frameOffsets; // byte offset of every whole frame, in stream order
    std::size_t end = 0;                   // one past the last whole frame

    bool empty() const { return frameOffsets.empty(); }
    std::uint64_t sampleCount() const { return std::uint64_t{frameOffsets.size()} * samplesPerFrame; }
    // frames x samples per frame x 1000 / rate
    std::uint32_t lengthMs() const {
        return sampleRate ? static_cast<std::uint32_t>(sampleCount() * 1000 / sampleRate) : 0;
    }
};

// Skips leading ID3v2 tags, then walks the frames. A candidate first frame counts only when the next
// header (or the end of the data, or an ID3v1 tag there) follows it; bytes between frames that belong to
// no frame are stepped over. A last frame cut short is left out. Empty when no frame is found.
Mp3Layout scanMp3(const unsigned char* data, std::size_t size);

} // namespace zorvik
