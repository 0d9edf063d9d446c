// SPDX-License-Identifier: MIT
#pragma once

// Encoders of the file formats the show embeds. Each returns the whole file; the same input always gives
// the same bytes.

#include "image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvik::paint {

using Bytes = std::vector<std::uint8_t>;

// JPEG with the JFIF marker, baseline, 4:4:4 so fine colour detail survives.
Bytes encodeJpeg(const Image& image, int quality);

// PNG, RGB or RGBA as the image has alpha. An RGB image may name one colour that stands for transparency.
Bytes encodePng(const Image& image);
Bytes encodePngWithColourKey(const Image& image, std::array<std::uint8_t, 3> transparent);

// Indexed PNG of 4 or 8 bits per pixel; palette entries carry their own alpha.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;                // one per pixel, rows top down
    std::vector<std::array<std::uint8_t, 4>> palette; // RGBA
};
Bytes encodeIndexedPng(const IndexedImage& image, int bitDepth);

// 8-bit BMP with a 256-entry grey palette: the luminance of the image, rows stored bottom up.
Bytes encodeGreyBmp(const Image& image);

void writeFile(const std::string& path, const Bytes& bytes);

// Little-endian fields of the bitmap and icon headers.
inline void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace zorvik::paint
