// SPDX-License-Identifier: MIT
// The pictures that wrap the sky dome and the sphere, and the calm backdrop: all seamless.

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "repaint.h"

#include <cmath>

namespace zorvik::paint {

namespace {

constexpr int size = paintingSize;

// A scattering of stars on a periodic grid of cells: each lit cell holds one star with a soft halo.
float starlight(float u, float v, int cells, float density, std::uint32_t seed) {
    const float x = u * cells, y = v * cells;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float light = 0;
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const int gx = ((cx + ox) % cells + cells) % cells, gy = ((cy + oy) % cells + cells) % cells;
            if (hashUnit(gx, gy, seed) > density)
                continue;
            const float sx = cx + ox + hashUnit(gx, gy, seed + 1), sy = cy + oy + hashUnit(gx, gy, seed + 2);
            const float bright = std::pow(hashUnit(gx, gy, seed + 3), 3.0f);
            // Squared distance in half pixels.
            const float d2 =
                ((x - sx) * (x - sx) + (y - sy) * (y - sy)) * size * size / (cells * cells * 4.0f);
            light += bright * (std::exp(-d2 * 2.5f) + 0.25f * std::exp(-d2 * 0.15f));
        }
    return light;
}

} // namespace

Image paintNebula() {
    Image image(size, size);
    const Ramp gas{ink::night, ink::indigo, ink::teal, ink::sea, ink::gold, ink::cream};
    paintEach(image, [&](float u, float v) {
        // Gas folded on itself: noise warped by noise warped by noise, at the scale of the whole sky.
        const float x = u * 2, y = v * 2;
        const float qx = fbm(x, y, 2, 2, 5, 11), qy = fbm(x + 5.2f, y + 1.3f, 2, 2, 5, 12);
        const float rx = fbm(x + 3 * qx + 1.7f, y + 3 * qy + 9.2f, 2, 2, 5, 13);
        const float ry = fbm(x + 3 * qx + 8.3f, y + 3 * qy + 2.8f, 2, 2, 5, 14);
        const float f = fbm(x + 3 * rx, y + 3 * ry, 2, 2, 7, 15);
        const float density = smoothstep(-0.3f, 0.6f, f);
        // Glowing gas: teal at its thin edges, gold and ember where it is dense, cream in the hottest cores.
        Rgb c = gas(0.05f + 0.85f * density);
        c = mix(c, ink::crimson, 0.55f * smoothstep(0.0f, 0.5f, rx) * (1.0f - density));
        c = mix(c, ink::ember, 0.45f * smoothstep(0.3f, 0.7f, ry + 0.5f * density) * density);
        c = c * (0.45f + 1.1f * density * density) + ink::cream * (0.5f * std::pow(density, 6.0f));
        // Dark lanes of dust cut across the bright gas.
        const float lanes =
            smoothstep(0.0f, 0.3f, std::fabs(fbm(x * 2 + 2 * rx, y * 2 + 2 * ry, 4, 4, 5, 16)));
        // Behind the filaments, broad soft clouds of light.
        const float cloud = smoothstep(-0.2f, 0.6f, fbm(u * 2 + 0.5f * qx, v * 2 + 0.5f * qy, 2, 2, 3, 9));
        const Rgb haze = mix(ink::crimson, ink::teal, smoothstep(-0.3f, 0.3f, fbm(u, v, 1, 1, 2, 10)));
        return c * (0.55f + 0.45f * lanes) + ink::indigo * 0.2f + haze * (0.35f * cloud);
    });
    repaint(image, {2200, 1.5f, 3.5f, 6, 2.5f, 0.4f, 0.04f, true, 19}, [](Vec2 p) {
        const Vec2 f = curl(p.x / size * 2, p.y / size * 2, 2, 2, 3, 15);
        return unitDirection(std::atan2(f.y, f.x));
    });
    applyCanvas(image, 20);
    adjustEach(image, [](float u, float v, Rgb c) {
        const float stars = 0.7f * starlight(u, v, 64, 0.12f, 17) + starlight(u, v, 24, 0.15f, 18);
        return c + ink::cream * stars;
    });
    return image;
}

Image paintAurora() {
    Image image(size, size);
    const Ramp sky{ink::indigo, ink::night, ink::night};
    const Ramp curtain{ink::sea, ink::teal, ink::gold, ink::crimson, ink::indigo};
    const float horizon = 0.78f;
    auto edgeAt = [](float u) {
        return 0.56f + 0.10f * fbm(u * 2, 0.5f, 2, 1, 4, 21) + 0.03f * std::sin(twoPi * u * 3);
    };
    auto light = [&](float u, float v) {
        // Curtains hang from a lower edge that wanders round the horizon and closes on itself.
        const float fold = fbm(u * 5 + 0.3f * v, v * 2, 5, 2, 4, 23);
        const float rays = 0.5f + 0.5f * fbm(u * 40 + 2 * fold, v * 1.2f, 40, 4, 3, 22);
        const float height = edgeAt(u + 0.02f * fold) - v;
        const float glow =
            (height > 0 ? std::exp(-height * (3.5f + 3.0f * fold)) : std::exp(height * 50.0f)) *
            (0.3f + 1.1f * rays * rays);
        return curtain(clamp01(height * 2.0f + 0.1f * fold)) * (glow * 1.6f);
    };
    paintEach(image, [&](float u, float v) {
        if (v < horizon) {
            Rgb c = sky(1.0f - v / horizon);
            return c + light(u, v);
        }
        // A still sea mirrors the curtain, broken into ripples.
        const float depth = (v - horizon) / (1 - horizon);
        const float ripple = 0.5f + 0.5f * fbm(u * 48, v * 120, 48, 32, 2, 24);
        const Rgb mirrored = light(u + 0.01f * ripple, 2 * horizon - v);
        return mix(ink::night, ink::indigo, 0.5f * (1 - depth)) +
               mirrored * (1.4f * ripple * (1 - 0.6f * depth));
    });
    repaint(image, {3000, 1.5f, 3.0f, 6, 2.5f, 0.5f, 0.04f, true, 26}, [&](Vec2 p) {
        if (p.y > horizon * size)
            return unitDirection(0.0f);
        const float lean = 0.25f * fbm(p.x / size * 6, p.y / size * 2, 6, 2, 2, 23);
        return unitDirection(twoPi / 4 + lean);
    });
    applyCanvas(image, 27);
    adjustEach(image, [&](float u, float v, Rgb c) {
        const float above = smoothstep(0.05f, 0.3f, edgeAt(u) - v) * (v < horizon ? 1.0f : 0.0f);
        return c + ink::cream * (starlight(u, v, 72, 0.12f, 25) * above);
    });
    return image;
}

Image paintMosaic() {
    Image image(size, size);
    const Ramp dawn{ink::indigo, ink::crimson, ink::ember, ink::gold, ink::cream};
    const Ramp water{ink::night, ink::indigo, ink::teal, ink::sea};
    const int cellsX = 28, cellsY = 28;
    paintEach(image, [&](float u, float v) {
        const float wu = u + 0.01f * fbm(u * 8, v * 8, 8, 8, 3, 31),
                    wv = v + 0.01f * fbm(u * 8 + 3, v * 8, 8, 8, 3, 32);
        const Cell cell = cellular(wu * cellsX, wv * cellsY, cellsX, cellsY, 33, 0.9f);
        // Each tile takes the colour of a sunrise over water at its centre.
        const float cu = cell.centre.x / cellsX, cv = cell.centre.y / cellsY;
        const float sunX = 0.5f, horizon = 0.6f;
        float du = std::fabs(cu - sunX);
        du = std::fmin(du, 1.0f - du);
        const float sun =
            std::exp(-(du * du * 30.0f + (cv - horizon + 0.05f) * (cv - horizon + 0.05f) * 40.0f));
        const float jitter = hashUnit(cell.id, 1) - 0.5f;
        Rgb c;
        if (cv < horizon) {
            const float t = cv / horizon;
            c = dawn(
                clamp01(t * 0.8f + sun * 0.6f + 0.12f * jitter + 0.1f * fbm(cu * 4, cv * 4, 4, 4, 2, 34)));
        } else {
            const float t = (cv - horizon) / (1 - horizon);
            c = water(clamp01(1.0f - t + 0.15f * jitter));
            c = c + ink::gold * (sun * 1.5f * (0.5f + jitter));
        }
        // Glass: a bevel lit from the upper left, dark lead between the tiles.
        const float gx = (wu * cellsX - cell.centre.x), gy = (wv * cellsY - cell.centre.y);
        const float bevel = 1.0f + 0.35f * (-gx - gy) * smoothstep(0.0f, 0.35f, cell.nearest);
        const float lead = smoothstep(0.03f, 0.09f, cell.second - cell.nearest);
        const float crackle = 0.92f + 0.08f * ridged(u * 32, v * 32, 32, 32, 3, 35);
        return mix(ink::night * 0.6f, c * bevel * crackle, lead);
    });
    applyCanvas(image, 36, 0.8f);
    return image;
}

Image paintMist() {
    Image image(size, size);
    paintEach(image, [&](float u, float v) {
        const float x = u * 2, y = v * 2;
        const float warp = fbm(x, y, 2, 2, 4, 121);
        const float haze = fbm(x + 1.5f * warp, y + 0.5f * warp, 2, 2, 6, 122);
        const float veil = 0.5f + 0.5f * fbm(u * 12 + warp, v * 12, 12, 12, 3, 123);
        // Seen two or three repeats at a time behind the stem: broad swings of tone would show the repeat
        // as a lattice, so the tone stays even and the life is in the fine mist.
        Rgb c = mix(ink::night, ink::indigo, 0.55f + 0.12f * haze);
        c = mix(c, ink::teal, 0.12f * veil * veil);
        const float dust = starlight(u, v, 64, 0.25f, 124);
        return c + ink::gold * (0.35f * dust);
    });
    repaint(image, {1500, 3, 6, 8, 4, 0.35f, 0.03f, true, 125}, [](Vec2 p) {
        const float a = 0.6f + 0.5f * fbm(p.x / size * 2, p.y / size * 2, 2, 2, 2, 121);
        return unitDirection(a);
    });
    applyCanvas(image, 126, 0.7f);
    return image;
}

} // namespace zorvik::paint
