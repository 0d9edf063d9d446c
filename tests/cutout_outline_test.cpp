// SPDX-License-Identifier: MIT
// The outline a cut-out figure is drawn on: it must hold every point where a sample of any level read can
// see a texel above zero alpha, or the figure loses pixels; and it must leave out what it can.

#include "platform/mipmaps.h"
#include "scene/cutout_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zorvik {
namespace {

using Texels = std::vector<irr::u32>;

constexpr int deepestLevel = 3;
constexpr int bands = 16;

bool contains(const PanelOutline& outline, float u, float v) {
    for (std::size_t r = 1; r < outline.size(); ++r) {
        const OutlineRow& a = outline[r - 1];
        const OutlineRow& b = outline[r];
        if (v < a.v || v > b.v)
            continue;
        const float t = b.v > a.v ? (v - a.v) / (b.v - a.v) : 0.0f;
        const float left = a.left + (b.left - a.left) * t;
        const float right = a.right + (b.right - a.right) * t;
        if (u >= left - 1e-6f && u <= right + 1e-6f)
            return true;
    }
    return false;
}

float area(const PanelOutline& outline) {
    float sum = 0.0f;
    for (std::size_t r = 1; r < outline.size(); ++r)
        sum += (outline[r].v - outline[r - 1].v) *
               (outline[r].right - outline[r].left + outline[r - 1].right - outline[r - 1].left) / 2;
    return sum;
}

// Points just inside the reach of every texel above zero alpha on levels 0 to deepestLevel, wrapped into
// the quad as the repeating texture wraps them.
void expectEveryReachInside(const PanelOutline& outline, const Texels& picture, irr::u32 width,
                            irr::u32 height) {
    const Texels below = mipmapLevels(picture.data(), width, height);
    forEachLevel(picture.data(), width, height, below, deepestLevel,
                 [&](const irr::u32* level, irr::u32 w, irr::u32 h, int l) {
                     for (irr::u32 y = 0; y < h; ++y)
                         for (irr::u32 x = 0; x < w; ++x) {
                             if ((level[y * w + x] >> 24) == 0)
                                 continue;
                             for (float dy = -0.49f; dy <= 1.5f; dy += 0.247f)
                                 for (float dx = -0.49f; dx <= 1.5f; dx += 0.247f) {
                                     const float u = (x + dx) / w;
                                     const float v = (y + dy) / h;
                                     ASSERT_TRUE(contains(outline, u - std::floor(u), v - std::floor(v)))
                                         << "level " << l << " texel " << x << "," << y << " at " << u << ","
                                         << v;
                                 }
                         }
                 });
}

// A picture of width x height with alpha where shape(x, y) says, colour everywhere.
template <typename Shape> Texels paint(irr::u32 width, irr::u32 height, Shape shape) {
    Texels picture(std::size_t{width} * height);
    for (irr::u32 y = 0; y < height; ++y)
        for (irr::u32 x = 0; x < width; ++x)
            picture[y * width + x] = (static_cast<irr::u32>(shape(x, y)) << 24) | 0x336699;
    return picture;
}

TEST(CoveringOutline, HoldsEverySampleThatSeesAlphaOnEveryLevelRead) {
    const struct {
        const char* what;
        irr::u32 width;
        irr::u32 height;
        Texels picture;
        float largestArea; // of the quad, 1
    } cases[] = {
        {"a figure in the middle, odd sides", 61, 97,
         paint(61, 97,
               [](irr::u32 x, irr::u32 y) {
                   const float dx = (x - 30.0f) / 12.0f, dy = (y - 48.0f) / 40.0f;
                   return dx * dx + dy * dy < 1.0f ? 255 : 0;
               }),
         0.8f},
        {"one faint texel", 64, 64, paint(64, 64, [](irr::u32 x, irr::u32 y) { return x == 20 && y == 40; }),
         0.3f},
        {"a figure leaning on the left edge reaches round to the right one", 40, 40,
         paint(40, 40, [](irr::u32 x, irr::u32 y) { return x < 3 && y > 10 && y < 30 ? 200 : 0; }), 1.0f},
        {"two figures apart, one above the other", 32, 64,
         paint(32, 64,
               [](irr::u32 x, irr::u32 y) { return (y < 10 && x < 8) || (y > 50 && x > 24) ? 9 : 0; }),
         1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelOutline outline =
            coveringOutline(c.picture.data(), c.width, c.height, deepestLevel, bands);
        ASSERT_EQ(outline.size(), std::size_t{bands + 1});
        expectEveryReachInside(outline, c.picture, c.width, c.height);
        EXPECT_LE(area(outline), c.largestArea);
    }
}

TEST(CoveringOutline, NothingToShowGivesNoOutline) {
    const Texels clear(16 * 8, 0x00ffffff);
    EXPECT_TRUE(coveringOutline(clear.data(), 16, 8, deepestLevel, bands).empty());
}

} // namespace
} // namespace zorvik
