// SPDX-License-Identifier: MIT
// The pictures laid out as huge tiled planes: both tile without a seam. The planes sweep them across the
// screen a few hundred pixels a second, so their fine patterns are told by colour at nearly one screen light
// (any spot they pass must not flicker); light and shade change only over the width of the whole picture.

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "repaint.h"
#include "screen_light.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik::paint {

namespace {

constexpr int size = paintingSize;

// Gray-Scott reaction and diffusion on a torus: the pattern grows without edges, so it tiles by nature.
std::vector<float> growCoral(int n, int iterations, std::uint32_t seed) {
    std::vector<float> a(n * n, 1.0f), b(n * n, 0.0f), na(n * n), nb(n * n);
    Random random(seed);
    for (int s = 0; s < 60; ++s) {
        const int cx = static_cast<int>(random.unit() * n), cy = static_cast<int>(random.unit() * n);
        const int r = 2 + static_cast<int>(random.unit() * 4);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                b[((cy + y + n) % n) * n + (cx + x + n) % n] = 1.0f;
    }
    const float da = 1.0f, db = 0.5f;
    for (int it = 0; it < iterations; ++it) {
        for (int y = 0; y < n; ++y) {
            const int ym = ((y + n - 1) % n) * n, y0 = y * n, yp = ((y + 1) % n) * n;
            // Feed and kill drift slowly across the picture (periodically), so the coral changes its habit.
            const float wave = std::sin(twoPi * y / n);
            for (int x = 0; x < n; ++x) {
                const int xm = (x + n - 1) % n, xp = (x + 1) % n;
                const float feed = 0.0545f + 0.004f * wave * std::cos(twoPi * x / n);
                const float kill = 0.062f;
                const int i = y0 + x;
                const float la = 0.2f * (a[ym + x] + a[yp + x] + a[y0 + xm] + a[y0 + xp]) +
                                 0.05f * (a[ym + xm] + a[ym + xp] + a[yp + xm] + a[yp + xp]) - a[i];
                const float lb = 0.2f * (b[ym + x] + b[yp + x] + b[y0 + xm] + b[y0 + xp]) +
                                 0.05f * (b[ym + xm] + b[ym + xp] + b[yp + xm] + b[yp + xp]) - b[i];
                const float abb = a[i] * b[i] * b[i];
                na[i] = a[i] + da * la - abb + feed * (1.0f - a[i]);
                nb[i] = b[i] + db * lb + abb - (kill + feed) * b[i];
            }
        }
        a.swap(na);
        b.swap(nb);
    }
    return b;
}

// Catmull-Rom lookup in a periodic square field.
float sampleField(const std::vector<float>& f, int n, float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float tx = x - ix, ty = y - iy;
    auto at = [&](int px, int py) { return f[((py % n + n) % n) * n + (px % n + n) % n]; };
    auto cubic = [](float p0, float p1, float p2, float p3, float t) {
        return p1 +
               0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    };
    float rows[4];
    for (int j = 0; j < 4; ++j)
        rows[j] = cubic(at(ix - 1, iy + j - 1), at(ix, iy + j - 1), at(ix + 1, iy + j - 1),
                        at(ix + 2, iy + j - 1), tx);
    return cubic(rows[0], rows[1], rows[2], rows[3], ty);
}

} // namespace

Image paintCoral() {
    const int n = 256;
    const std::vector<float> coral = growCoral(n, 5000, 41);
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = (x + 0.5f) * n / size - 0.5f, fy = (y + 0.5f) * n / size - 0.5f;
            const float h = sampleField(coral, n, fx, fy);
            const float hx = sampleField(coral, n, fx + 0.5f, fy) - sampleField(coral, n, fx - 0.5f, fy);
            const float hy = sampleField(coral, n, fx, fy + 0.5f) - sampleField(coral, n, fx, fy - 0.5f);
            // Light from the upper left over the relief.
            const float light = clamp01(0.6f - 2.5f * (hx + hy));
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float tint = fbm(u * 3, v * 3, 3, 3, 4, 42), flush = fbm(u * 2, v * 2, 2, 2, 3, 47);
            const float t = smoothstep(0.05f, 0.35f, h);
            // Warm coral, ember to gold and flushing crimson, over cool channels of indigo and teal.
            const Rgb reef =
                mix(mix(ink::ember, ink::gold, 0.5f + 0.6f * tint), ink::crimson, clamp01(-flush));
            const Rgb channel = mix(ink::indigo, ink::teal, clamp01(0.5f + 0.8f * flush));
            Rgb c = mix(channel, reef, t);
            // Polyps dot the coral's back; fine silt lies in the channels.
            const float polyp =
                1.0f - smoothstep(0.12f, 0.22f, cellular(u * 72, v * 72, 72, 72, 44, 0.8f).nearest);
            c = mix(c, ink::cream, 0.35f * polyp * smoothstep(0.5f, 0.9f, t));
            const float silt = (1 - t) * (0.5f + 0.5f * fbm(u * 48, v * 48, 48, 48, 3, 45));
            // Coral a little lighter than its channels, the relief a shade more, and broad pools of light.
            const float pool = fbm(u, v, 1, 1, 2, 46);
            image.at(x, y) =
                atScreenLight(c, 0.08f + 0.05f * t + 0.012f * (light - 0.6f) + 0.02f * pool - 0.012f * silt);
        }
    }
    applyCanvas(image, 43, 0.8f);
    return image;
}

Image paintMarbling() {
    Image image(size, size);
    const Rgb bands[] = {ink::indigo, ink::cream, ink::teal, ink::gold,
                         ink::night,  ink::ember, ink::sea,  ink::crimson};
    constexpr int bandCount = 8;
    paintEach(image, [&](float u, float v) {
        // Colour floated in stripes, combed across, then stirred: all offsets are periodic.
        float t = v;
        t += 0.035f * std::sin(twoPi * (u * 6 + 0.5f * std::sin(twoPi * v * 2)));
        t += 0.08f * fbm(u * 2, v * 2, 2, 2, 5, 61);
        const float s = u + 0.06f * fbm(u * 3 + 7, t * 3, 3, 3, 4, 62);
        t += 0.05f * fbm(s * 4, t * 4, 4, 4, 4, 63);
        const float position = fract(t * 3) * bandCount;
        const int band = static_cast<int>(position);
        const float within = position - band;
        Rgb c = mix(bands[band], bands[(band + 1) % bandCount], smoothstep(0.82f, 1.0f, within));
        // A fine vein where two colours meet, and speckles of spattered paint.
        c = mix(c, ink::cream, 0.5f * std::exp(-std::pow((within - 0.9f) * 28, 2.0f)));
        const float speckle =
            smoothstep(0.72f, 0.8f, 0.5f + 0.5f * gradientNoise(u * 96, v * 96, 96, 96, 64));
        c = mix(c, ink::night, 0.45f * speckle);
        // The inks keep their order of light, a shade apart.
        return atScreenLight(c, 0.11f + std::clamp(0.07f * (screenLight(c) - 0.3f), -0.02f, 0.025f));
    });
    applyCanvas(image, 65, 0.8f);
    return image;
}

} // namespace zorvik::paint
