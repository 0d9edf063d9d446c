// SPDX-License-Identifier: MIT
#pragma once

// Brush strokes: a path of points in pixels painted with a round brush whose bristles leave fine streaks
// along the stroke. Each stroke is laid down as one layer, so its own overlaps do not build up.

#include "image.h"
#include "noise.h"

#include <vector>

namespace zorvik::paint {

struct Brush {
    float radius = 4;       // pixels
    float opacity = 1;      // of the whole stroke
    float bristles = 0.35f; // depth of the streaks, 0 = smooth
    float taper = 0.3f;     // fraction of the length over which the ends narrow; 0 keeps them full
    float endScale = 1;     // radius at the end of the path relative to its start, for branches
    std::uint32_t seed = 1;
};

void paintStroke(Image& image, const std::vector<Vec2>& path, Rgb colour, const Brush& brush, bool wrap);

// Follows a flow field from a start point: step length in pixels; the field gives a direction per point.
template <typename Field> std::vector<Vec2> tracePath(Vec2 start, int steps, float stepLength, Field field) {
    std::vector<Vec2> path{start};
    Vec2 p = start;
    for (int i = 0; i < steps; ++i) {
        const Vec2 d = field(p);
        p = {p.x + d.x * stepLength, p.y + d.y * stepLength};
        path.push_back(p);
    }
    return path;
}

} // namespace zorvik::paint
