// SPDX-License-Identifier: MIT
#include "contact_sheet.h"

#include "palette.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

namespace {

// Lays out a grid of thumbnails on a dark sheet, six to a row, under a title line. The sheet's
// size follows from the number of entries; each picture is then shrunk into its cell and its label
// drawn below it. Thumbnails and glyphs are both written straight into the one sheet, at positions
// worked out from these constants in pixels.
constexpr int columns = 6, thumb = 200, margin = 24, labelHeight = 34, titleHeight = 70;

// Area-averaged reduction, with transparent parts shown over a quiet checkerboard.
void placeThumbnail(Image& sheet, const Image& image, int left, int top) {
    // The longer side becomes 200 pixels: 800 x 400 gives scale 4 and a 200 x 100 thumbnail.
    // Smaller pictures are enlarged.
    const float scale = std::max(image.width(), image.height()) / static_cast<float>(thumb);
    const int w = static_cast<int>(std::lround(image.width() / scale));
    const int h = static_cast<int>(std::lround(image.height() / scale));
    // Centred across the cell but standing on its bottom edge, so the gap to the label is the same
    // for wide and tall pictures.
    const int ox = left + (thumb - w) / 2, oy = top + (thumb - h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At least one source pixel per target pixel, even when enlarging, where both ends may
            // round to the same value.
            const int x0 = static_cast<int>(x * scale),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) * scale));
            const int y0 = static_cast<int>(y * scale),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) * scale));
            Rgb sum;
            float cover = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, image.height()); ++sy)
                for (int sx = x0; sx < std::min(x1, image.width()); ++sx) {
                    const float a = image.hasAlpha() ? image.alphaAt(sx, sy) : 1.0f;
                    sum = sum + image.at(sx, sy) * a;
                    cover += a;
                    ++n;
                }
            const bool light = ((x / 8) + (y / 8)) % 2;
            const Rgb ground =
                image.hasAlpha() ? (light ? Rgb{0.42f, 0.42f, 0.46f} : Rgb{0.34f, 0.34f, 0.38f}) : Rgb{};
            const float a = cover / n;
            // The sum is already weighted by alpha, so it is divided by the pixel count and not by
            // the cover.
            sheet.at(ox + x, oy + y) = ground * (1 - a) + sum * (1.0f / n);
        }
}

// Draws one glyph per byte; the cast keeps bytes above 127 from turning negative. Y grows
// downwards, hence the glyph's top is subtracted from the baseline.
void drawText(Image& sheet, Typeface& typeface, const std::string& text, int x, int baseline, Rgb colour) {
    for (char c : text) {
        const Glyph g = typeface.render(static_cast<unsigned char>(c));
        for (int gy = 0; gy < g.rows; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const float a = g.coverage[static_cast<std::size_t>(gy) * g.width + gx] / 255.0f;
                if (a > 0)
                    sheet.blend(x + g.left + gx, baseline - g.top + gy, colour, a, false);
            }
        x += g.advance;
    }
}

} // namespace

Image paintContactSheet(const std::vector<SheetEntry>& entries, Typeface& labels) {
    // Rounds up: 7 entries take 2 rows, none take 0 and leave just the title.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int cellW = thumb + margin, cellH = thumb + labelHeight + margin;
    Image sheet(margin + columns * cellW, titleHeight + rows * cellH + margin / 2, false, ink::night);
    labels.setPixelSize(34);
    drawText(sheet, labels, "Zorvik und Meranthea: the pictures", margin, 48, ink::cream);
    // The size is state of the shared typeface, so it must change after the title and before the
    // labels.
    labels.setPixelSize(17);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int left = margin + static_cast<int>(i % columns) * cellW;
        const int top = titleHeight + static_cast<int>(i / columns) * cellH;
        placeThumbnail(sheet, entries[i].image, left, top);
        drawText(sheet, labels, entries[i].label, left, top + thumb + 22, ink::gold);
    }
    return sheet;
}

} // namespace zorvik::paint
