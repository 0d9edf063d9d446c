// SPDX-License-Identifier: MIT
#include "icon.h"
#include "palette.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zorvik::paint {

namespace {

using Colour8 = std::array<std::uint8_t, 3>;

// One finished picture of the icon group. encodeIcon needs pixels and bits for the directory
// record and the length of data for the offsets, so it collects the whole set before it writes a
// byte.
struct IconImage {
    int pixels = 0, bits = 0;
    Bytes data;
};

// Opaque pixels of the emblem as 8-bit colours; a pixel counts as opaque from half coverage on.
std::vector<Colour8> opaqueColours(const Image& image) {
    std::vector<Colour8> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.alphaAt(x, y) >= 0.5f) {
                const Rgb c = image.at(x, y);
                // Repeated colours stay in the list, so a colour that covers many pixels pulls the
                // medians and averages towards itself.
                colours.push_back({toByte(c.r), toByte(c.g), toByte(c.b)});
            }
    return colours;
}

// Median cut: split the box with the widest spread at the median of that channel until there are enough.
std::vector<Colour8> medianCut(std::vector<Colour8> colours, std::size_t count) {
    // A half-open range [begin, end) of colours; sorting a box reorders the entries inside that
    // range and leaves the others in place.
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    auto spread = [&](const Box& b, int& channel) {
        // Starting at -1 lets the first channel win even when the box holds a single colour and
        // the difference is 0.
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                lo = std::min<int>(lo, colours[i][c]);
                hi = std::max<int>(hi, colours[i][c]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                channel = c;
            }
        }
        return best;
    };
    while (boxes.size() < count) {
        int channel = 0, widest = 0;
        std::size_t chosen = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int c = 0;
            // A box of one colour or none cannot be split, so it counts as spread 0 and spread()
            // isn't called with an empty range.
            const int s = boxes[i].end - boxes[i].begin > 1 ? spread(boxes[i], c) : 0;
            if (s > widest) {
                widest = s;
                channel = c;
                chosen = i;
            }
        }
        // No box has any spread left, so the palette comes out shorter than count; quantize fills
        // the gap.
        if (chosen == boxes.size())
            break;
        Box& box = boxes[chosen];
        // A stable sort fixes the order of equal values by their order in the picture, so the
        // palette does not depend on the standard library in use.
        std::stable_sort(colours.begin() + box.begin, colours.begin() + box.end,
                         [channel](const Colour8& a, const Colour8& b) { return a[channel] < b[channel]; });
        const std::size_t middle = (box.begin + box.end) / 2;
        boxes.push_back({middle, box.end});
        box.end = middle;
    }
    std::vector<Colour8> palette;
    for (const Box& b : boxes) {
        std::array<unsigned, 3> sum{};
        for (std::size_t i = b.begin; i < b.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += colours[i][c];
        // A picture without opaque pixels leaves one empty box; dividing by 1 then gives black.
        // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 colours gives (10 + 2) / 4
        // = 3.
        const unsigned n = static_cast<unsigned>(std::max<std::size_t>(b.end - b.begin, 1));
        palette.push_back({static_cast<std::uint8_t>((sum[0] + n / 2) / n),
                           static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                           static_cast<std::uint8_t>((sum[2] + n / 2) / n)});
    }
    return palette;
}

// Index 0 is transparent black; the rest come from the picture.
IndexedImage quantize(const Image& image, int bits) {
    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    // This entry has to stay first: the pixel loop below starts from index 0 and leaves it in
    // place for pixels under half coverage.
    out.palette.push_back({0, 0, 0, 0});
    // The emblem's small features (stem, rim, bud) cover few pixels: they keep their own entries so the
    // sphere's gradient cannot take every colour.
    for (Rgb c : {ink::sea, ink::teal, ink::gold * 0.9f, ink::cream})
        out.palette.push_back({toByte(c.r), toByte(c.g), toByte(c.b), 255});
    // Five entries are taken by now, so the median cut may fill 16 - 5 = 11 at 4 bits and 251 at 8
    // bits.
    for (const Colour8& c : medianCut(opaqueColours(image), (1u << bits) - out.palette.size()))
        out.palette.push_back({c[0], c[1], c[2], 255});
    // The bitmap header announces 1 << bits entries and the rows follow straight after the
    // palette, so a short palette would shift the picture.
    while (out.palette.size() < (1u << bits))
        out.palette.push_back({0, 0, 0, 255});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            std::uint8_t best = 0;
            if (image.alphaAt(x, y) >= 0.5f) {
                const Rgb c = image.at(x, y);
                const int r = toByte(c.r), g = toByte(c.g), b = toByte(c.b);
                // Larger than any possible distance, which is at most 3 * 255 * 255 = 195075.
                int bestDistance = 1 << 30;
                // The search skips index 0, otherwise a black opaque pixel would match it and turn
                // transparent.
                for (std::size_t i = 1; i < out.palette.size(); ++i) {
                    const int dr = out.palette[i][0] - r, dg = out.palette[i][1] - g,
                              db = out.palette[i][2] - b;
                    const int d = dr * dr + dg * dg + db * db;
                    // On a tie the lower index wins, so the reserved ink entries go before equal
                    // colours from the median cut.
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = static_cast<std::uint8_t>(i);
                    }
                }
            }
            out.indices.push_back(best);
        }
    return out;
}

// A bitmap entry: header with doubled height, palette (for 4 and 8 bits), colour rows and the 1-bit mask,
// both bottom up with rows padded to four bytes.
Bytes encodeBitmapEntry(const Image& image, int bits) {
    // The width also serves as the height, so the image must be square.
    const int n = image.width();
    // Both strides round up to whole 32-bit words: 48 pixels at 4 bits are 192 bits or 24 bytes,
    // and their mask takes 64 bits or 8 bytes.
    const int colourStride = ((n * bits + 31) / 32) * 4, maskStride = ((n + 31) / 32) * 4;
    Bytes out;
    put32(out, 40);
    put32(out, n);
    // The height counts the colour rows and the mask rows together, 96 for a 48-pixel image.
    put32(out, 2 * n);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, (colourStride + maskStride) * n);
    put32(out, 0);
    put32(out, 0);
    // Must agree with the length of the palette that quantize returns; 24-bit images have none.
    put32(out, bits < 24 ? 1u << bits : 0);
    put32(out, 0);
    IndexedImage indexed;
    if (bits < 24) {
        indexed = quantize(image, bits);
        // The palette is RGBA, but bitmaps store blue, green, red and a zero byte. The alpha is
        // dropped here because the mask carries the transparency.
        for (const auto& c : indexed.palette) {
            out.push_back(c[2]);
            out.push_back(c[1]);
            out.push_back(c[0]);
            out.push_back(0);
        }
    }
    for (int row = n - 1; row >= 0; --row) {
        // Zeroed first: the padding stays 0 and the 4-bit branch can OR its halves into the bytes.
        Bytes line(colourStride, 0);
        for (int x = 0; x < n; ++x) {
            if (bits == 24) {
                // Masked pixels are written black, as index 0 is in the palette images, so that
                // nothing of their colour shows through the mask.
                const bool opaque = image.alphaAt(x, row) >= 0.5f;
                const Rgb c = image.at(x, row);
                line[x * 3 + 0] = opaque ? toByte(c.b) : 0;
                line[x * 3 + 1] = opaque ? toByte(c.g) : 0;
                line[x * 3 + 2] = opaque ? toByte(c.r) : 0;
            } else {
                const std::uint8_t index = indexed.indices[static_cast<std::size_t>(row) * n + x];
                // At 4 bits the left pixel of a pair takes the high half: indices 3 and 10 become
                // the byte 0x3A.
                if (bits == 8)
                    line[x] = index;
                else
                    line[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    // A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in byte 1.
    // The limit of 0.5 must stay the one used for the colours, or mask and picture disagree.
    for (int row = n - 1; row >= 0; --row) {
        Bytes line(maskStride, 0);
        for (int x = 0; x < n; ++x)
            if (image.alphaAt(x, row) < 0.5f)
                line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

Bytes encodePngEntry(const Image& image, int bits) {
    if (bits < 24)
        return encodeIndexedPng(quantize(image, bits), bits);
    // 24-bit colour: RGB, with pure magenta (absent from the emblem) standing for transparency.
    Image rgb(image.width(), image.height(), false, Rgb{1, 0, 1});
    // Pixels below half coverage keep the magenta fill, which the colour key then makes
    // transparent.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.alphaAt(x, y) >= 0.5f)
                rgb.at(x, y) = image.at(x, y);
    return encodePngWithColourKey(rgb, {255, 0, 255});
}

} // namespace

Bytes encodeIcon() {
    constexpr int sizes[] = {16, 32, 48, 256};
    constexpr int depths[] = {4, 8, 24};
    std::vector<IconImage> images;
    for (int pixels : sizes) {
        // Painted once per size and shared by the three colour depths.
        const Image emblem = paintEmblem(pixels);
        for (int bits : depths)
            images.push_back(
                {pixels, bits,
                 pixels == 256 ? encodePngEntry(emblem, bits) : encodeBitmapEntry(emblem, bits)});
    }
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(images.size()));
    // The data starts after the 6-byte header and one 16-byte record per image: 6 + 16 * 12 = 198.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const IconImage& image : images) {
        // The size fields are single bytes, so 256 is stored as 0.
        out.push_back(image.pixels == 256 ? 0 : image.pixels);
        out.push_back(image.pixels == 256 ? 0 : image.pixels);
        // The colour count is a byte too: 16 at 4 bits, and 0 for 256 colours or more.
        out.push_back(image.bits == 4 ? 16 : 0);
        out.push_back(0);
        put16(out, 1);
        put16(out, image.bits);
        put32(out, static_cast<std::uint32_t>(image.data.size()));
        put32(out, offset);
        // The offsets hold because the loop below appends the data in this same order.
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage& image : images)
        out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

} // namespace zorvik::paint
