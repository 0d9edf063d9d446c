// SPDX-License-Identifier: MIT
#include "files.h"

namespace zorvik::paint {

// Writes a picture as an 8-bit greyscale BMP in memory: headers, a palette in which index i is
// grey i, then one luminance byte per pixel.
Bytes encodeGreyBmp(const Image& image) {
    const std::uint32_t w = image.width(), h = image.height();
    // Rounds up to a multiple of four, as BMP rows require: width 5 gives 8, with three zero bytes
    // after the pixels.
    const std::uint32_t stride = (w + 3) & ~3u;
    const std::uint32_t paletteBytes = 256 * 4, headerBytes = 14 + 40 + paletteBytes;
    Bytes out;
    // File header.
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + stride * h);
    put32(out, 0);
    put32(out, headerBytes);
    // BITMAPINFOHEADER: 8 bits per pixel, uncompressed, 256 palette entries.
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, stride * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    for (std::uint32_t i = 0; i < 256; ++i) {
        out.push_back(i);
        out.push_back(i);
        out.push_back(i);
        out.push_back(0);
    }
    for (std::uint32_t row = 0; row < h; ++row) {
        // The positive height in the header means bottom-up rows, so the last one goes first.
        const int y = static_cast<int>(h - 1 - row);
        for (std::uint32_t x = 0; x < stride; ++x)
            out.push_back(x < w ? toByte(luminance(image.at(x, y))) : 0);
    }
    return out;
}

} // namespace zorvik::paint
