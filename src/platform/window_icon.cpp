// SPDX-License-Identifier: MIT
#include "platform/window_icon.h"

#include <cstdint>

namespace zorvik {
namespace {

// Turns an icon file's directory and its 24-bit images into one flat list of numbers.
// windowIconCardinals walks the directory and gives each image that lies inside the file to
// appendBitmap, which checks the whole layout before adding anything, so a rejected image leaves
// no partial data. Both read multi-byte fields through littleEndian, which checks no bounds
// itself.
std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// One 24-bit bitmap entry: its header, the colour rows bottom up, then the 1-bit mask rows, each row padded
// to four bytes. False when the entry is not such a bitmap or does not fit.
bool appendBitmap(const unsigned char* image, std::size_t size, std::vector<unsigned long>& out) {
    constexpr std::size_t headerSize = 40;
    if (size < headerSize || littleEndian(image, 4) < headerSize || littleEndian(image + 14, 2) != 24 ||
        littleEndian(image + 16, 4) != 0)
        return false;
    const std::uint32_t width = littleEndian(image + 4, 4);
    const std::uint32_t height = littleEndian(image + 8, 4) / 2; // colour and mask stacked
    if (width == 0 || height == 0 || width > 1024 || height > 1024)
        return false;
    // Width 17 takes 51 colour bytes, padded to 52, and 17 mask bits, padded to 4 bytes.
    const std::size_t colourRow = (width * 3 + 3) / 4 * 4;
    const std::size_t maskRow = (width + 31) / 32 * 4;
    const std::size_t colourStart = littleEndian(image, 4);
    const std::size_t maskStart = colourStart + colourRow * height;
    if (maskStart + maskRow * height > size)
        return false;
    out.push_back(width);
    out.push_back(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // With height 32, output row 0 is stored row 31.
        const std::uint32_t stored = height - 1 - y;
        const unsigned char* colour = image + colourStart + colourRow * stored;
        const unsigned char* mask = image + maskStart + maskRow * stored;
        for (std::uint32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
            const bool transparent = mask[x / 8] >> (7 - x % 8) & 1;
            // Blue comes first in the file, so the hex bytes 10 20 30 become 0x302010.
            const unsigned long bgr = colour[3 * x] | colour[3 * x + 1] << 8 | colour[3 * x + 2] << 16;
            out.push_back(transparent ? 0 : 0xFF000000ul | bgr);
        }
    }
    return true;
}

} // namespace

std::vector<unsigned long> windowIconCardinals(const unsigned char* data, std::size_t size) {
    std::vector<unsigned long> cardinals;
    constexpr std::size_t headerSize = 6;
    constexpr std::size_t entrySize = 16;
    if (!data || size < headerSize || littleEndian(data, 2) != 0 || littleEndian(data + 2, 2) != 1)
        return cardinals;
    const std::size_t count = littleEndian(data + 4, 2);
    if (headerSize + entrySize * count > size)
        return cardinals;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + headerSize + entrySize * i;
        const std::size_t length = littleEndian(entry + 8, 4);
        const std::size_t offset = littleEndian(entry + 12, 4);
        // Testing the offset first keeps the subtraction from wrapping below zero. The result of
        // appendBitmap is ignored, so an unsuitable image does not stop the later ones.
        if (offset <= size && length <= size - offset)
            appendBitmap(data + offset, length, cardinals);
    }
    return cardinals;
}

} // namespace zorvik
