// SPDX-License-Identifier: MIT
#pragma once

// Where a cut-out figure's picture can show at all. Its transparent texels are read and then thrown away by
// the alpha test; a figure drawn only on the part of its quad where some filtered texel can be above zero
// looks the same and costs far fewer fragments.

#include <irrlicht.h>

#include <vector>

namespace zorvik {

// One row of an outline in texture coordinates: at height v, the span from left to right. Two consecutive
// rows bound a trapezoid, so an outline is a polygon whose every horizontal line crosses it once.
struct OutlineRow {
    irr::f32 v;
    irr::f32 left;
    irr::f32 right;
};
using PanelOutline = std::vector<OutlineRow>;

// The outline, in `bands` trapezoids, that holds every point where a bilinear sample (wrapping at the
// edges, as the engine's textures repeat) of any of the levels 0 to deepestLevel of the picture's mipmaps
// reads a texel with alpha above zero, with a quarter texel to spare for the renderer's rounding. An
// A8R8G8B8 picture whose alpha is zero everywhere gives an empty outline.
PanelOutline coveringOutline(const irr::u32* texels, irr::u32 width, irr::u32 height, int deepestLevel,
                             int bands);

} // namespace zorvik
