// SPDX-License-Identifier: MIT
// The surfaces of the show: bark for the branches and birds, the gallery's floorboards and wallpaper, and
// the rock height map of the lit sphere. All of them tile.

#include "noise.h"
#include "palette.h"
#include "pictures.h"

#include <cmath>

namespace zorvik::paint {

Image paintBark() {
    // Branches show a strip a tenth to a fifth of the picture wide: fissures about 40 pixels apart keep a
    // few of them in every strip.
    const int n = 512;
    Image image(n, n);
    paintEach(image, [&](float u, float v) {
        const float sway = 0.04f * fbm(u * 2, v * 2, 2, 2, 3, 161);
        const float x = u + sway;
        // Long fissures between corky ridges, the ridges split into fibres, a little lichen.
        const float fissure = ridged(x * 10, v * 2, 10, 2, 4, 162);
        const float fibres = fbm(x * 120, v * 5, 120, 5, 3, 163);
        const float ridgeShape = 0.5f + 0.5f * fbm(x * 10, v * 2, 10, 2, 3, 164);
        const float lichen = smoothstep(0.3f, 0.55f, fbm(u * 5, v * 5, 5, 5, 5, 165));
        const Rgb cork =
            mix(mix(ink::umber, ink::night, 0.2f), mix(ink::umber, ink::gold, 0.45f), ridgeShape);
        // Light enough to read against the dark backdrop behind the growing stem.
        Rgb c = cork * (1.15f + 0.5f * fibres);
        c = mix(c, mix(ink::night, ink::umber, 0.3f), smoothstep(0.45f, 0.8f, fissure));
        c = mix(c, mix(ink::teal, ink::sea, 0.5f), 0.45f * lichen * (1 - smoothstep(0.4f, 0.7f, fissure)));
        c = mix(c, ink::cream,
                0.2f * smoothstep(0.55f, 0.9f, fibres) * (1 - smoothstep(0.4f, 0.7f, fissure)));
        return c;
    });
    applyCanvas(image, 166, 0.5f);
    return image;
}

Image paintFloorboards() {
    const int n = 150, boards = 5;
    Image image(n, n);
    paintEach(image, [&](float u, float v) {
        const float rows = v * boards;
        const int board = static_cast<int>(rows);
        const float across = rows - board;
        // Each board has its end joint somewhere along the row; boards continue over the picture's edge.
        const float joint = hashUnit(board, 171);
        const float along = fract(u - joint);
        const float plank = hashUnit(board, 172) * 7;
        const float grain = fbm(along * 3 + plank, across * 2 + plank, 3, 64, 5, 173);
        const float rings = 0.5f + 0.5f * std::sin(twoPi * (across * 3 + 4 * grain));
        Rgb c =
            mix(mix(ink::umber, ink::ember, 0.35f), mix(ink::gold, ink::umber, 0.35f), 0.3f + 0.35f * rings);
        c = c * (0.85f + 0.25f * hashUnit(board, 174) - 0.1f * grain);
        const float seamAcross = std::fmin(across, 1 - across) * n / boards;
        const float seamAlong = std::fmin(along, 1 - along) * n;
        const float gap = std::fmin(seamAcross, seamAlong);
        return mix(ink::night, c, smoothstep(0.3f, 1.3f, gap));
    });
    applyCanvas(image, 175, 0.4f);
    return image;
}

Image paintWallpaper() {
    // 500 x 375 shown 10 x 10 units: a pixel is a third taller than wide on the wall, so the pattern is
    // drawn in wall units and sampled squashed.
    Image image(500, 375);
    constexpr int columns = 4;
    paintEach(image, [&](float u, float v) {
        const float column = u * columns;
        const int index = static_cast<int>(column);
        const float cx = column - index - 0.5f; // -0.5 .. 0.5 across the column
        // Drop repeat: every other column's medallions sit half a step lower.
        const float rowsPerWall = 3;
        const float cyRaw = v * rowsPerWall + (index % 2) * 0.5f;
        const float cy = (cyRaw - std::floor(cyRaw) - 0.5f) * rowsPerWall / columns; // in column widths
        const float r = std::hypot(cx, cy * 1.2f), a = std::atan2(cy, cx);
        const float petals = 0.28f * (0.65f + 0.35f * std::fabs(std::cos(a * 4)));
        const float inner = 0.12f * (0.7f + 0.3f * std::cos(a * 8));
        float motif = 1 - smoothstep(petals - 0.01f, petals + 0.01f, r);
        motif -= 0.6f * (1 - smoothstep(inner - 0.01f, inner + 0.01f, r));
        const float vine =
            std::exp(-std::pow((std::fabs(cx) - 0.42f - 0.03f * std::sin(v * twoPi * 12)) * 60, 2.0f));
        Rgb c = mix(ink::teal * 0.45f, ink::indigo, 0.35f);
        c = mix(c, ink::teal * 0.7f, clamp01(motif));
        c = mix(c, ink::gold * 0.8f, 0.55f * vine);
        const float stripe = std::exp(-std::pow((std::fabs(cx) - 0.5f) * 160, 2.0f));
        c = mix(c, ink::gold, 0.6f * stripe);
        return c * (0.92f + 0.08f * fbm(u * 20, v * 15, 20, 15, 3, 181));
    });
    applyCanvas(image, 182, 0.6f);
    return image;
}

Image paintRockHeight() {
    const int n = 256;
    Image image(n, n);
    paintEach(image, [&](float u, float v) {
        const Cell stones = cellular(u * 6, v * 6, 6, 6, 191, 0.9f);
        const float block = smoothstep(0.0f, 0.25f, stones.second - stones.nearest);
        const float rough = ridged(u * 4, v * 4, 4, 4, 6, 192);
        const float h = clamp01(0.15f + 0.55f * block * (0.6f + 0.4f * hashUnit(stones.id)) + 0.35f * rough);
        return Rgb{h, h, h};
    });
    return image;
}

} // namespace zorvik::paint
