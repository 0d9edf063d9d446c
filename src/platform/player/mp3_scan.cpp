// SPDX-License-Identifier: MIT
#include "platform/player/mp3_scan.h"

#include <cstring>

namespace zorvik {
namespace {

// kbit/s by bitrate index: MPEG-1 layers 1, 2, 3, then MPEG-2/2.5 layer 1 and layers 2 and 3.
constexpr unsigned short bitrateTable[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr unsigned mpeg1SampleRates[3] = {44100, 48000, 32000};

constexpr std::size_t id3v1Length = 128;

// The length of the ID3v2 tag at p, footer included, or 0 when there is none.
std::size_t id3v2Length(const unsigned char* p, std::size_t available) {
    if (available < 10 || std::memcmp(p, "ID3", 3) != 0 || p[3] == 0xFF || p[4] == 0xFF)
        return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (p[i] & 0x80)
            return 0;
        size = size << 7 | p[i];
    }
    const std::size_t total = 10 + size + ((p[5] & 0x10) ? 10 : 0);
    return total < available ? total : available;
}

bool id3v1At(const unsigned char* data, std::size_t size, std::size_t pos) {
    return size - pos == id3v1Length && std::memcmp(data + pos, "TAG", 3) == 0;
}

// A header at pos that is trusted as the start of a frame: the next header of the same stream follows it,
// or it ends exactly where the data, or the ID3v1 tag at its end, begins. Random bytes pass that rarely.
std::optional<Mp3FrameHeader> confirmedFrame(const unsigned char* data, std::size_t size, std::size_t pos,
                                             const Mp3FrameHeader* like) {
    const std::optional<Mp3FrameHeader> header = parseFrameHeader(data + pos);
    if (!header || (like && !header->sameStreamAs(*like)))
        return std::nullopt;
    const std::size_t next = pos + header->length;
    if (next > size)
        return std::nullopt;
    if (next == size || id3v1At(data, size, next))
        return header;
    if (size - next < 4)
        return std::nullopt;
    const std::optional<Mp3FrameHeader> following = parseFrameHeader(data + next);
    if (following && following->sameStreamAs(*header))
        return header;
    return std::nullopt;
}

} // namespace

std::optional<Mp3FrameHeader> parseFrameHeader(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3; // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int layerBits = (p[1] >> 1) & 3;   // 0: reserved, 1: layer 3, 2: layer 2, 3: layer 1
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const unsigned padding = (p[2] >> 1) & 1;
    const int emphasis = p[3] & 3;
    // Bitrate index 0 is free format: its frame length cannot be read from the header.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 ||
        emphasis == 2)
        return std::nullopt;

    const bool mpeg1 = versionBits == 3;
    Mp3FrameHeader header;
    header.version = mpeg1 ? 10 : versionBits == 2 ? 20 : 25;
    header.layer = 4 - layerBits;
    header.sampleRate = mpeg1SampleRates[rateIndex] >> (mpeg1 ? 0 : versionBits == 2 ? 1 : 2);
    header.channels = (p[3] >> 6) == 3 ? 1 : 2;
    header.samplesPerFrame = header.layer == 1 ? 384 : (header.layer == 3 && !mpeg1) ? 576 : 1152;
    const int row = mpeg1 ? header.layer - 1 : header.layer == 1 ? 3 : 4;
    const unsigned bitsPerSecond = bitrateTable[row][bitrateIndex] * 1000u;
    if (header.layer == 1)
        header.length = (12 * bitsPerSecond / header.sampleRate + padding) * 4;
    else
        header.length = header.samplesPerFrame / 8 * bitsPerSecond / header.sampleRate + padding;
    return header;
}

Mp3Layout scanMp3(const unsigned char* data, std::size_t size) {
    Mp3Layout layout;
    std::size_t pos = 0;
    while (const std::size_t tag = id3v2Length(data + pos, size - pos))
        pos += tag;

    std::optional<Mp3FrameHeader> first;
    for (; pos + 4 <= size && !first; ++pos)
        first = confirmedFrame(data, size, pos, nullptr);
    if (!first)
        return layout;
    --pos;
    layout.sampleRate = first->sampleRate;
    layout.channels = first->channels;
    layout.samplesPerFrame = first->samplesPerFrame;

    while (pos + 4 <= size) {
        const std::optional<Mp3FrameHeader> header = parseFrameHeader(data + pos);
        if (header && header->sameStreamAs(*first) && pos + header->length <= size) {
            layout.frameOffsets.push_back(pos);
            pos += header->length;
            layout.end = pos;
            continue;
        }
        // Damaged or foreign bytes: look for the next frame that another one confirms.
        for (++pos; pos + 4 <= size; ++pos) {
            if (confirmedFrame(data, size, pos, &*first))
                break;
        }
    }
    return layout;
}

} // namespace zorvik
