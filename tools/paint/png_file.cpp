// SPDX-License-Identifier: MIT
#include "files.h"

#include <png.h>

#include <stdexcept>

namespace zorvik::paint {

namespace {

// The io pointer is the Bytes that writePng hands to png_set_write_fn; libpng delivers the file in
// pieces, which are joined here in order.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a null callback would make libpng fall back on its own, which
// takes the io pointer for a FILE.
void flushNothing(png_structp) {}

// Runs libpng over rows that are already packed in the target layout.
Bytes writePng(int width, int height, int bitDepth, int colourType,
               const std::vector<const std::uint8_t*>& rows, const IndexedImage* indexed,
               const std::array<std::uint8_t, 3>* colourKey = nullptr) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is null when either creation failed, so one test covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    Bytes out;
    // libpng reports an error in the calls below by jumping back to this point, where setjmp then
    // returns non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // Colours and alphas are split into two lists with one entry each per palette entry, so the
    // same index finds both.
    if (indexed) {
        for (const auto& entry : indexed->palette) {
            colours.push_back({entry[0], entry[1], entry[2]});
            alphas.push_back(entry[3]);
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_color_16 key{};
    // The key's fields are 16 bits wide but hold plain 8-bit values, matching the bit depth of 8
    // that encodeDirect asks for.
    if (colourKey) {
        key.red = (*colourKey)[0];
        key.green = (*colourKey)[1];
        key.blue = (*colourKey)[2];
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    for (const std::uint8_t* row : rows)
        png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

namespace {

// The rows are pointers into pixels, not copies, so pixels must stay alive and unchanged until
// writePng returns.
Bytes encodeDirect(const Image& image, const std::array<std::uint8_t, 3>* colourKey) {
    const Bytes pixels = image.toBytes();
    const int channels = image.hasAlpha() ? 4 : 3;
    std::vector<const std::uint8_t*> rows;
    for (int y = 0; y < image.height(); ++y)
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * image.width() * channels);
    return writePng(image.width(), image.height(), 8,
                    image.hasAlpha() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, rows, nullptr, colourKey);
}

} // namespace

Bytes encodePng(const Image& image) {
    return encodeDirect(image, nullptr);
}

// Each pixel of exactly this colour turns transparent, so the visible part of the picture must not
// use it. PNG forbids a colour key beside an alpha channel, hence the check.
Bytes encodePngWithColourKey(const Image& image, std::array<std::uint8_t, 3> transparent) {
    if (image.hasAlpha())
        throw std::runtime_error("a colour key is for RGB pictures");
    return encodeDirect(image, &transparent);
}

// Packs the indices into bytes before encoding. The bit depth must be 1, 2, 4 or 8, and each index
// must fit in it, or its bits spill into the neighbouring pixel.
Bytes encodeIndexedPng(const IndexedImage& image, int bitDepth) {
    const int perByte = 8 / bitDepth;
    // Rounded up, as each row starts on a new byte: 5 pixels at 4 bits take 3 bytes.
    const int stride = (image.width + perByte - 1) / perByte;
    Bytes packed(static_cast<std::size_t>(stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index = image.indices[static_cast<std::size_t>(y) * image.width + x];
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0.
            const int shift = 8 - bitDepth * (x % perByte + 1);
            packed[static_cast<std::size_t>(y) * stride + x / perByte] |=
                static_cast<std::uint8_t>(index << shift);
        }
    }
    std::vector<const std::uint8_t*> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(packed.data() + static_cast<std::size_t>(y) * stride);
    return writePng(image.width, image.height, bitDepth, PNG_COLOR_TYPE_PALETTE, rows, &image);
}

} // namespace zorvik::paint
