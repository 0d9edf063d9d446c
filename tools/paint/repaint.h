// SPDX-License-Identifier: MIT
#pragma once

// The painterly finish shared by the gallery: a picture is laid down again as brush strokes that follow a
// direction field and take their colour from the picture beneath.

#include "brush.h"
#include "image.h"

#include <functional>

namespace zorvik::paint {

struct StrokePass {
    int count = 4000;
    float minRadius = 2, maxRadius = 5;
    int steps = 6;
    float stepLength = 3;
    float opacity = 0.8f;
    float colourJitter = 0.05f;
    bool wrap = true;
    std::uint32_t seed = 1;
};

// direction(x, y) in pixels gives a unit vector.
void repaint(Image& image, const StrokePass& pass, const std::function<Vec2(Vec2)>& direction);

} // namespace zorvik::paint
