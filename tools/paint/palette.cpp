// SPDX-License-Identifier: MIT
#include "palette.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

Rgb Ramp::operator()(float t) const {
    const float x = clamp01(t) * (stops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(x), stops.size() - 2);
    return mix(stops[i], stops[i + 1], x - i);
}

void applyCanvas(Image& image, std::uint32_t seed, float strength) {
    // A woven ground: fine threads both ways plus a faint mottle. Periodic, so tiled pictures stay seamless.
    const int w = image.width(), h = image.height();
    // Whole numbers of threads and noise cells across, whatever the picture's size.
    const int threadsAcross = std::max(1, w / 4), threadsDown = std::max(1, h / 4);
    const int cellsX = std::max(1, w / 16), cellsY = std::max(1, h / 16);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            // Added before the multiplication by twoPi, so it shifts both sets of threads by a
            // fraction of a thread.
            const float warp = 0.15f * gradientNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed);
            const float threadsX = std::sin(twoPi * (u * threadsAcross + warp));
            const float threadsY = std::sin(twoPi * (v * threadsDown + warp));
            const float mottle = fbm(u * 8, v * 8, 8, 8, 4, seed + 7u);
            const float grain = hashUnit(x, y, seed + 3u) - 0.5f;
            const float k = strength * (0.018f * threadsX * threadsY + 0.05f * mottle + 0.03f * grain);
            Rgb& p = image.at(x, y);
            // The added term lets the weave show on black, where scaling alone changes nothing.
            p = p * (1.0f + k) + Rgb{k, k, k} * 0.15f;
        }
    }
}

void applyVignette(Image& image, float strength) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            // Scaled so that d is about 1 in the corners and 0.71 at the middle of an edge,
            // whatever the picture's proportions.
            const float d = std::sqrt(dx * dx + dy * dy) * 1.41421356f;
            image.at(x, y) = image.at(x, y) * (1.0f - strength * smoothstep(0.45f, 1.1f, d));
        }
    }
}

} // namespace zorvik::paint
