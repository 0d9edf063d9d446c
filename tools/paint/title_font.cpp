// SPDX-License-Identifier: MIT
#include "title_font.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zorvik::paint {

namespace {

constexpr int atlasSize = 1024;
constexpr char32_t firstCharacter = 32, lastCharacter = 126;
// Empty columns and rows between rectangles. The engine's text billboards sample half a pixel beyond each
// rectangle, so neighbours must not touch.
constexpr int gutter = 2;
// Blank pixels inside each rectangle round the ink: the marker pixels sit there and filtering stays clean.
constexpr int padding = 1;

// The marker colours are opaque and never occur in a glyph, whose pixels are all white.
constexpr Rgb upperLeftMarker{1, 1, 0};
constexpr Rgb lowerRightMarker{1, 0, 0};
constexpr Rgb backgroundMarker{0, 0, 1};

struct Placed {
    Glyph glyph;
    int x = 0, y = 0;  // upper-left corner of the rectangle
    int width = 0;     // rectangle width: the pen advance, widened to hold any overhanging ink
    int inkOffset = 0; // where the pen starts inside the rectangle
};

struct Layout {
    std::vector<Placed> glyphs;
    int cellHeight = 0, baseline = 0;
    bool fits = false;
};

Layout layOut(Typeface& typeface, int pixelSize) {
    typeface.setPixelSize(pixelSize);
    Layout layout;
    int ascent = 0, descent = 0;
    for (char32_t c = firstCharacter; c <= lastCharacter; ++c) {
        Placed p;
        p.glyph = typeface.render(c);
        const int inkLeft = std::min(0, p.glyph.left);
        const int inkRight = std::max(p.glyph.advance, p.glyph.left + p.glyph.width);
        p.inkOffset = padding - inkLeft;
        p.width = inkRight - inkLeft + 2 * padding;
        ascent = std::max(ascent, p.glyph.top);
        descent = std::max(descent, p.glyph.rows - p.glyph.top);
        layout.glyphs.push_back(std::move(p));
    }
    layout.baseline = padding + ascent;
    layout.cellHeight = ascent + descent + 2 * padding;
    // Rows from the top; the space comes first at (0, 0), where the engine expects the first marker.
    int x = 0, y = 0;
    for (Placed& p : layout.glyphs) {
        if (x + p.width + 1 > atlasSize) {
            x = 0;
            y += layout.cellHeight + 1 + gutter;
        }
        p.x = x;
        p.y = y;
        x += p.width + 1 + gutter;
    }
    layout.fits = y + layout.cellHeight + 1 <= atlasSize;
    return layout;
}

} // namespace

Image paintTitleFont(Typeface& typeface) {
    // The largest size whose 95 glyphs fit the picture.
    Layout best;
    for (int pixels = 96; pixels <= 320; pixels += 2) {
        Layout layout = layOut(typeface, pixels);
        if (!layout.fits)
            break;
        best = std::move(layout);
    }
    if (!best.fits)
        throw std::runtime_error("the title font does not fit its picture");

    // Everything starts as transparent white, so that filtered edges never darken.
    Image atlas(atlasSize, atlasSize, true, Rgb{1, 1, 1});
    for (const Placed& p : best.glyphs) {
        const Glyph& g = p.glyph;
        for (int gy = 0; gy < g.rows; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const int x = p.x + p.inkOffset + g.left + gx, y = p.y + best.baseline - g.top + gy;
                atlas.alphaAt(x, y) = g.coverage[static_cast<std::size_t>(gy) * g.width + gx] / 255.0f;
            }
        atlas.at(p.x, p.y) = upperLeftMarker;
        atlas.alphaAt(p.x, p.y) = 1;
        atlas.at(p.x + p.width, p.y + best.cellHeight) = lowerRightMarker;
        atlas.alphaAt(p.x + p.width, p.y + best.cellHeight) = 1;
    }
    // The second and third pixels of the top row name the lower-right and background colours; both lie
    // inside the space's rectangle, which draws nothing.
    atlas.at(1, 0) = lowerRightMarker;
    atlas.alphaAt(1, 0) = 1;
    atlas.at(2, 0) = backgroundMarker;
    atlas.alphaAt(2, 0) = 1;
    return atlas;
}

} // namespace zorvik::paint
