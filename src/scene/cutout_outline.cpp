// SPDX-License-Identifier: MIT
#include "scene/cutout_outline.h"

#include "platform/mipmaps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

// A bilinear sample at s texels (texel centres at i + 0.5) reads texels i with |s - 0.5 - i| < 1, so a texel
// reaches one texel and a half past its own edges on both sides; the spare covers the renderer's fixed point.
constexpr irr::f32 spareTexels = 0.25f;

struct Span {
    irr::f32 from;
    irr::f32 to;
};

// The span of one texel's reach along an axis of n texels, in [0, 1], with what wraps round to the far side.
int reachAlong(irr::u32 i, irr::u32 n, Span out[3]) {
    const irr::f32 from = (static_cast<irr::f32>(i) - 0.5f - spareTexels) / static_cast<irr::f32>(n);
    const irr::f32 to = (static_cast<irr::f32>(i) + 1.5f + spareTexels) / static_cast<irr::f32>(n);
    if (to - from >= 1.0f) {
        out[0] = {0.0f, 1.0f};
        return 1;
    }
    int count = 0;
    out[count++] = {std::max(from, 0.0f), std::min(to, 1.0f)};
    if (from < 0.0f)
        out[count++] = {from + 1.0f, 1.0f};
    if (to > 1.0f)
        out[count++] = {0.0f, to - 1.0f};
    return count;
}

// Calls reach(u span, v span) for every part of the reach of the texels above zero alpha in the levels, of
// each row's outermost ones, which hold those between them.
template <typename Reach>
void forEachReach(const irr::u32* texels, irr::u32 width, irr::u32 height, int deepestLevel, Reach reach) {
    const std::vector<irr::u32> below = mipmapLevels(texels, width, height);
    forEachLevel(texels, width, height, below, deepestLevel,
                 [&](const irr::u32* level, irr::u32 levelWidth, irr::u32 levelHeight, int) {
                     for (irr::u32 y = 0; y < levelHeight; ++y) {
                         // The outline keeps only the widest reach in a row: that of its outermost texels.
                         const irr::u32* row = level + std::size_t{y} * levelWidth;
                         irr::u32 first = 0;
                         while (first < levelWidth && (row[first] >> 24) == 0)
                             ++first;
                         if (first == levelWidth)
                             continue;
                         irr::u32 last = levelWidth - 1;
                         while ((row[last] >> 24) == 0)
                             --last;
                         Span vs[3];
                         const int vCount = reachAlong(y, levelHeight, vs);
                         for (const irr::u32 x : {first, last}) {
                             Span us[3];
                             const int uCount = reachAlong(x, levelWidth, us);
                             for (int a = 0; a < uCount; ++a)
                                 for (int b = 0; b < vCount; ++b)
                                     reach(us[a], vs[b]);
                         }
                     }
                 });
}

} // namespace

PanelOutline coveringOutline(const irr::u32* texels, irr::u32 width, irr::u32 height, int deepestLevel,
                             int bands) {
    constexpr irr::f32 none = std::numeric_limits<irr::f32>::max();
    irr::f32 top = none;
    irr::f32 bottom = -none;
    forEachReach(texels, width, height, deepestLevel, [&](Span, Span v) {
        top = std::min(top, v.from);
        bottom = std::max(bottom, v.to);
    });
    if (top >= bottom)
        return {};

    const irr::f32 step = (bottom - top) / static_cast<irr::f32>(bands);
    std::vector<Span> band(bands, Span{none, -none});
    forEachReach(texels, width, height, deepestLevel, [&](Span u, Span v) {
        const int first = std::max(0, static_cast<int>(std::floor((v.from - top) / step)));
        const int last = std::min(bands - 1, static_cast<int>(std::ceil((v.to - top) / step)) - 1);
        for (int b = first; b <= last; ++b) {
            band[b].from = std::min(band[b].from, u.from);
            band[b].to = std::max(band[b].to, u.to);
        }
    });

    // A row takes the wider of the two bands it bounds; the straight sides between two rows then hold both.
    PanelOutline outline(bands + 1);
    for (int r = 0; r <= bands; ++r) {
        Span span{none, -none};
        for (int b = std::max(0, r - 1); b <= std::min(bands - 1, r); ++b) {
            span.from = std::min(span.from, band[b].from);
            span.to = std::max(span.to, band[b].to);
        }
        if (span.from > span.to)
            span = {0.5f, 0.5f}; // between two empty bands: a point
        const irr::f32 v = r == bands ? bottom : top + step * static_cast<irr::f32>(r);
        outline[r] = {v, span.from, span.to};
    }
    return outline;
}

} // namespace zorvik
