// SPDX-License-Identifier: MIT
#include "repaint.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

// Strokes take their colour from a copy made before the first one, so they never pick up paint
// already laid. The random draws share one sequence, so adding or reordering a draw changes the
// strokes that follow.
void repaint(Image& image, const StrokePass& pass, const std::function<Vec2(Vec2)>& direction) {
    const Image base = image;
    Random random(pass.seed);
    for (int i = 0; i < pass.count; ++i) {
        const Vec2 start{random.range(0, image.width()), random.range(0, image.height())};
        Brush brush;
        brush.radius = random.range(pass.minRadius, pass.maxRadius);
        brush.opacity = pass.opacity;
        brush.seed = random.next();
        const std::vector<Vec2> path = tracePath(start, pass.steps, pass.stepLength, direction);
        // The colour of the middle of the stroke, a little lighter or darker, as a loaded brush gives.
        const Vec2 mid = path[path.size() / 2];
        // A path may run off the picture: with wrap the colour comes from the opposite side,
        // otherwise from the nearest edge pixel.
        Rgb colour = pass.wrap ? base.sampleWrapped(mid.x, mid.y)
                               : base.at(std::clamp(static_cast<int>(mid.x), 0, image.width() - 1),
                                         std::clamp(static_cast<int>(mid.y), 0, image.height() - 1));
        colour = colour * (1.0f + random.range(-pass.colourJitter, pass.colourJitter));
        paintStroke(image, path, colour, brush, pass.wrap);
    }
}

} // namespace zorvik::paint
