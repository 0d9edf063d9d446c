// SPDX-License-Identifier: MIT
#include "brush.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

// Paints a path in two passes. Each segment first records how strongly it covers the pixels near
// it in a scratch buffer with its own origin; the buffer is then blended into the picture once, in
// a single colour. Width, taper and streaks depend on the position along the whole path, not along
// a segment, so they run on across the joints. A path of fewer than two points paints nothing.
void paintStroke(Image& image, const std::vector<Vec2>& path, Rgb colour, const Brush& brush, bool wrap) {
    if (path.size() < 2)
        return;
    // Arc length at each point, for the taper at the ends.
    std::vector<float> along{0};
    for (std::size_t i = 1; i < path.size(); ++i)
        along.push_back(along.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    // The floor keeps the division by length defined when all points coincide.
    const float length = std::max(along.back(), 1e-3f);

    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2& p : path) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // One pixel beyond the radius leaves room for the soft edge. x0 and y0 may be negative;
    // picture coordinates return only at the final blend.
    const int x0 = static_cast<int>(std::floor(minX - brush.radius - 1));
    const int y0 = static_cast<int>(std::floor(minY - brush.radius - 1));
    const int bw = static_cast<int>(std::ceil(maxX + brush.radius + 1)) - x0 + 1;
    const int bh = static_cast<int>(std::ceil(maxY + brush.radius + 1)) - y0 + 1;
    std::vector<float> cover(static_cast<std::size_t>(bw) * bh, 0.0f);

    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1], b = path[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        // A repeated point gives a segment of no length; the floor avoids dividing by zero, and t
        // then comes out as 0.
        const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
        const float segLen = std::sqrt(len2);
        const float nx = -dy / segLen, ny = dx / segLen;
        const int sx0 = static_cast<int>(std::floor(std::min(a.x, b.x) - brush.radius - 1)) - x0;
        const int sy0 = static_cast<int>(std::floor(std::min(a.y, b.y) - brush.radius - 1)) - y0;
        const int sx1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + brush.radius + 1)) - x0;
        const int sy1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + brush.radius + 1)) - y0;
        for (int y = std::max(sy0, 0); y <= std::min(sy1, bh - 1); ++y) {
            for (int x = std::max(sx0, 0); x <= std::min(sx1, bw - 1); ++x) {
                const float px = x + x0 + 0.5f - a.x, py = y + y0 + 0.5f - a.y;
                // The nearest point of the segment to the pixel centre; clamping t gives the
                // segment round ends.
                const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                const float s = (along[i - 1] + t * segLen) / length;
                const float ends = brush.taper > 0 ? std::min(smoothstep(0.0f, brush.taper, s),
                                                              smoothstep(1.0f, 1.0f - brush.taper, s))
                                                   : 1.0f;
                // Full taper still leaves 35% of the width: a radius of 4 narrows to 1.4 pixels at
                // the start, not to nothing.
                const float r = brush.radius * (1.0f + (brush.endScale - 1.0f) * s) * (0.35f + 0.65f * ends);
                const float ex = px - t * dx, ey = py - t * dy;
                const float d = std::sqrt(ex * ex + ey * ey);
                if (d > r + 1.0f)
                    continue;
                // Coverage falls from 1 to 0 over one pixel around the rim: 0.5 where d equals r.
                const float edge = clamp01(r + 0.5f - d);
                // Bristles: streaks across the width that stay put along the stroke.
                const float across = (ex * nx + ey * ny) / std::max(brush.radius, 0.5f);
                // The noise moves about eight units across the full width but only three along the
                // whole stroke, which stretches it into streaks.
                const float streak =
                    1.0f - brush.bristles * (0.5f + 0.5f * gradientNoise(across * 4.0f + 7.3f, s * 3.0f,
                                                                         1 << 20, 1 << 20, brush.seed));
                float& c = cover[static_cast<std::size_t>(y) * bw + x];
                // The maximum, not a sum, so pixels shared by neighbouring segments do not get
                // heavier at the joints.
                c = std::max(c, edge * streak * (0.75f + 0.25f * ends));
            }
        }
    }
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const float c = cover[static_cast<std::size_t>(y) * bw + x];
            if (c > 0)
                image.blend(x + x0, y + y0, colour, c * brush.opacity, wrap);
        }
}

} // namespace zorvik::paint
