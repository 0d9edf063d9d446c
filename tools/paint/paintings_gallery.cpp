// SPDX-License-Identifier: MIT
// The paintings that hang in the gallery only: free compositions, not tiled.

#include "brush.h"
#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "repaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik::paint {

namespace {

// The side of each square painting here. Compositions are mostly given in fractions of it, but
// brush radii and some wavelengths are in pixels, so a new size changes the look too.
constexpr int size = paintingSize;

// A soft round light: 1 inside radius, fading over the halo.
float disc(float u, float v, float cx, float cy, float radius, float halo) {
    // The fade is centred on the radius, where the value is 0.5: radius 0.07 with halo 0.003 gives
    // 1 up to 0.067 and 0 from 0.073.
    const float d = std::hypot(u - cx, v - cy);
    return 1.0f - smoothstep(radius - halo, radius + halo, d);
}

// Strokes swirling round a centre, for round compositions.
Vec2 around(Vec2 p, Vec2 centre) {
    // A quarter turn from the outward direction, so the result is the tangent of the circle
    // through p.
    const float a = std::atan2(p.y - centre.y, p.x - centre.x);
    return unitDirection(a + pi / 2);
}

} // namespace

// Painted from the ground up to the heart, each layer covering what lies under it. The strokes
// then go over the whole, and the vignette and the canvas are applied last so that they lie on top
// of the strokes.
Image paintSunRose() {
    Image image(size, size);
    // These three arrays belong together by index, outermost ring first, and the petal loop
    // expects four entries in each.
    const Rgb petals[] = {ink::crimson, ink::ember, ink::gold, ink::cream};
    const int counts[] = {8, 12, 16, 24};
    const float radii[] = {0.44f, 0.36f, 0.28f, 0.20f};
    paintEach(image, [&](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // Ground: deep night, rays of gold fanning from the centre.
        Rgb c = mix(ink::indigo, ink::night, smoothstep(0.1f, 0.75f, r));
        // The whole factor 36 lets the rays meet without a seam where the angle jumps from pi to
        // -pi. The sixth power narrows them, and the reversed smoothstep ends them at r = 0.75.
        const float rays = std::pow(0.5f + 0.5f * std::cos(a * 36), 6.0f) * smoothstep(0.75f, 0.3f, r);
        c = mix(c, ink::gold, 0.25f * rays);
        // A ring of 72 beads just outside the petals.
        const float beadArc = twoPi * 0.475f / 72;
        // The disc is measured in bead coordinates, distance along the ring and distance from it.
        // Beads are about 0.041 apart and reach 0.011 from their centres, so they stay separate.
        const float beads = disc((fract(a / twoPi * 72) - 0.5f) * beadArc, r - 0.475f, 0, 0, 0.009f, 0.002f);
        c = mix(c, ink::cream, 0.8f * beads);
        // Rings of petals, outermost first; each petal is veined and shaded towards its base.
        for (int k = 0; k < 4; ++k) {
            const float n = counts[k];
            // Odd rings are turned by half a petal, 15 degrees for 12 petals, so their tips don't
            // fall in line with their own unturned pattern.
            const float phase = k % 2 ? pi / n : 0;
            // Pointed petals: a cusp at each tip, rounded flanks.
            const float across = std::fabs(std::sin((a + phase) * n / 2));
            const float lobe = 1.0f - std::sqrt(across);
            // The lobe is 1 on a petal's axis and 0 between two petals: the outermost ring reaches
            // 0.44 at its tips and 0.22 in the notches.
            const float edge = radii[k] * (0.5f + 0.5f * lobe);
            if (r < edge) {
                const float depth = r / edge;
                // The vein peaks on the axis, where across is 0, and is kept out of the inner part
                // of the petal by the ramp from 0.3 to 0.7.
                const float midrib =
                    std::exp(-std::pow(across * r * n * 3.0f, 2.0f)) * smoothstep(0.3f, 0.7f, depth);
                Rgb p = mix(petals[k] * 0.5f, petals[k], smoothstep(0.0f, 0.85f, depth));
                p = mix(p, ink::night, 0.35f * midrib);
                const float rim = smoothstep(0.88f, 1.0f, depth);
                c = mix(p, ink::cream, 0.4f * rim);
            }
        }
        // The heart: concentric rings of tiny dots.
        if (r < 0.11f) {
            const float ring = fract(r * 90);
            // The number of dots grows with the ring, 6 in the first and 60 in the tenth, so their
            // spacing stays roughly even.
            const float dots = std::pow(0.5f + 0.5f * std::cos(a * std::floor(r * 90 + 1) * 6), 8.0f);
            c = mix(ink::ember, ink::gold, smoothstep(0.11f, 0.0f, r));
            c = mix(c, ink::night, 0.6f * dots * smoothstep(0.3f, 0.5f, ring) * smoothstep(0.9f, 0.7f, ring));
        }
        return c;
    });
    // The direction callback works in pixels, while the painting functions above work in
    // fractions, hence the centre at size / 2.
    repaint(image, {3500, 1.5f, 3.5f, 5, 2.5f, 0.55f, 0.05f, false, 51}, [](Vec2 p) {
        return around(p, {size / 2.0f, size / 2.0f});
    });
    applyVignette(image, 0.5f);
    applyCanvas(image, 52);
    return image;
}

Image paintRidges() {
    Image image(size, size);
    const Ramp sky{ink::night, ink::indigo, ink::crimson, ink::ember, ink::gold, ink::cream};
    constexpr int layers = 6;
    const Rgb haze = mix(ink::ember, ink::crimson, 0.4f);
    paintEach(image, [&](float u, float v) {
        // The ramp reaches its last colour at v = 1 / 1.55, about 0.65; below that the clamp holds
        // it.
        Rgb c = sky(clamp01(v * 1.55f));
        // A low sun behind the ranges.
        const float sunDistance = std::hypot(u - 0.62f, v - 0.31f);
        // The sun goes in before the ranges, so a crest that rises across it hides part of it.
        c = mix(c, ink::cream, disc(u, v, 0.62f, 0.31f, 0.07f, 0.003f));
        c = c + ink::gold * (0.45f * std::exp(-sunDistance * 7.0f));
        // Ranges from far to near: each nearer one darker and bluer, its foot lost in mist.
        for (int k = 0; k < layers; ++k) {
            // Runs from 0 for the farthest range to 1 for the nearest. Colour, light and mist
            // below depend on it, and drawing in this order lets near ranges cover far ones.
            const float depth = k / (layers - 1.0f);
            const float base = 0.50f + 0.085f * k;
            const float f = 1.5f + 1.2f * k;
            // Folding the noise at 0 turns its zero crossings into sharp peaks of height 1. The
            // period of 4096 is far beyond the coordinates used, since this picture need not tile.
            const float peaks =
                1.0f - std::fabs(fbm(u * f + 3.1f * k, 0.5f + k, 1 << 12, 1 << 12, 5, 71 + k));
            // v grows downwards, so subtracting lifts the crest. The farthest range can rise from
            // 0.50 to 0.30, the nearest from 0.925 to 0.825.
            const float crest = base - (0.20f - 0.02f * k) * peaks * peaks;
            // Above this crest the sky or a farther range stays visible.
            if (v < crest)
                continue;
            const float below = v - crest;
            // Rock faces: slanting strata lit on one side.
            const float strata = fbm(u * 10 * f / 3 + below * 8, below * 30, 1 << 12, 1 << 12, 4, 81 + k);
            Rgb rock = mix(haze, ink::night, 0.3f + 0.7f * depth);
            rock = rock * (0.85f + 0.35f * strata);
            // A thin edge of sunlight: it fades within about 1 / 140 of the picture and is absent
            // on the nearest range, where 1 - depth is 0.
            rock = mix(rock, ink::gold, 0.6f * (1.0f - depth) * std::exp(-below * 140.0f));
            // The mist starts 0.02 below the crest and is full at 0.16. Its strength falls from
            // 0.55 on the farthest range to 0.15 on the nearest.
            const float mist = smoothstep(0.02f, 0.16f, below) * (0.55f - 0.4f * depth);
            c = mix(rock, mix(haze, ink::indigo, depth), mist);
        }
        return c;
    });
    repaint(image, {3200, 1.5f, 3.5f, 6, 2.5f, 0.5f, 0.05f, false, 72},
            [](Vec2 p) { return unitDirection(0.12f * fbm(p.x / 64, p.y / 64, 64, 64, 2, 73)); });
    applyVignette(image, 0.35f);
    applyCanvas(image, 74);
    return image;
}

Image paintMeadow() {
    Image image(size, size);
    const Ramp grass{ink::night, ink::teal, ink::sea, ink::gold};
    const Ramp swirl{ink::night, ink::indigo, ink::teal, ink::cream};
    paintEach(image, [&](float u, float v) {
        // Noise read along a line of constant y gives a gently wavering horizon between about 0.38
        // and 0.46.
        const float horizon = 0.42f + 0.04f * fbm(u * 3, 0.1f, 64, 64, 3, 101);
        if (v < horizon) {
            // The same flow, with the same scale and seed 102, directs the sky strokes further
            // down. Change both together, or the strokes no longer follow the painted swirls.
            const Vec2 f = curl(u * 4, v * 4, 64, 64, 3, 102);
            const float s = 0.5f + 0.5f * fbm(u * 3 + 0.3f * f.x, v * 3 + 0.3f * f.y, 64, 64, 5, 103);
            // The second term is 0.2 at the top edge and 0 at the horizon, which shifts the upper
            // sky towards the light end of the ramp.
            Rgb c = swirl(s * 0.8f + 0.2f * (1 - v / horizon));
            return c;
        }
        const float depth = (v - horizon) / (1 - horizon);
        const float g = 0.5f + 0.5f * fbm(u * 8, v * 16, 64, 64, 5, 104);
        return grass(clamp01(0.15f + 0.55f * depth * g + 0.15f * g));
    });
    // Swirling strokes in the sky, grass strokes rising, and then flowers dabbed on.
    repaint(image, {5000, 1.5f, 4.0f, 7, 3.0f, 0.75f, 0.07f, false, 105}, [](Vec2 p) {
        const float v = p.y / size;
        // Uses the horizon's middle height rather than its wavering line to switch between sky
        // strokes and grass strokes.
        if (v < 0.42f) {
            const Vec2 f = curl(p.x / size * 4, v * 4, 64, 64, 3, 102);
            // Passing the flow through its angle drops its speed, so what remains is a unit
            // vector.
            return unitDirection(std::atan2(f.y, f.x));
        }
        // Upwards is -pi / 2 because y grows downwards; the noise sways the blades by up to about
        // 0.6 radians.
        return unitDirection(-pi / 2 + 0.6f * fbm(p.x / 40, p.y / 40, 64, 64, 2, 106));
    });
    // The moon, with rings of light round it.
    adjustEach(image, [](float u, float v, Rgb c) {
        const float d = std::hypot(u - 0.22f, v - 0.14f);
        // One ring of light every 2 pi / 140, about 0.045 of the picture's width.
        const float rings = 0.5f + 0.5f * std::cos(d * 140.0f);
        c = c + ink::gold * (0.35f * std::exp(-d * 9.0f) * (0.6f + 0.4f * rings));
        return mix(c, mix(ink::cream, ink::gold, 0.4f), disc(u, v, 0.22f, 0.14f, 0.045f, 0.003f));
    });
    Random random(107);
    const Rgb flowers[] = {ink::gold, ink::ember, ink::cream, ink::crimson};
    for (int i = 0; i < 1100; ++i) {
        // An exponent below 1 favours large values, so flowers crowd towards the foreground: a
        // draw of 0.5 gives v of about 0.80 instead of 0.735.
        const float v = 0.47f + 0.53f * std::pow(random.unit(), 0.7f);
        const float u = random.unit();
        const float cluster = 0.5f + 0.5f * fbm(u * 5, v * 5, 64, 64, 2, 108);
        // The noise acts as a probability, so flowers gather in patches. A rejected flower has
        // used three draws already, and those still count in the sequence.
        if (random.unit() > cluster)
            continue;
        Brush dab;
        // Perspective by size: the radius is about 1.1 pixels at v = 0.47 and about 13 at the
        // bottom edge.
        dab.radius = 1.0f + 36.0f * (v - 0.42f) * (v - 0.42f);
        dab.seed = random.next();
        dab.opacity = 0.9f;
        const Vec2 p{u * size, v * size};
        paintStroke(image, {p, {p.x + dab.radius, p.y - 0.5f * dab.radius}},
                    flowers[random.next() % 4] * random.range(0.8f, 1.1f), dab, false);
    }
    applyVignette(image, 0.35f);
    applyCanvas(image, 109);
    return image;
}

Image paintTideLines() {
    Image image(size, size);
    const Ramp depth{ink::night, ink::indigo, ink::teal, ink::sea, ink::gold, ink::cream};
    constexpr int levels = 14;
    // The height field in units of contour bands, with one noise bending the coordinates of the
    // other. Colours, line widths and stroke directions read this one function, so they stay
    // aligned.
    auto level = [](float u, float v) {
        const float x = u * 2.5f, y = v * 2.5f;
        const float w = fbm(x, y, 64, 64, 4, 111);
        return levels * (0.5f + 0.6f * fbm(x + 0.8f * w, y - 0.5f * w, 64, 64, 4, 112));
    };
    paintEach(image, [&](float u, float v) {
        const float l = level(u, v);
        const float band = std::floor(l);
        const float within = l - band;
        // Lines of even width: the distance to the nearest contour in pixels, from the local slope.
        const float e = 0.5f / size;
        // The samples lie half a pixel to either side, so each difference is the change over one
        // pixel and no further scaling is needed.
        const float slope = std::hypot(level(u + e, v) - level(u - e, v), level(u, v + e) - level(u, v - e));
        // Height to the nearest contour divided by height per pixel: 0.1 over a slope of 0.05 is 2
        // pixels. The lower limit avoids dividing by zero on flat ground.
        const float pixels = std::fmin(within, 1 - within) / std::fmax(slope, 1e-4f);
        // The noise can take the level below 0 or above the number of levels, so the ramp position
        // is clamped.
        Rgb c = depth(clamp01(band / levels * 1.1f));
        c = c * (0.9f + 0.1f * within); // each terrace shaded towards its upper edge
        // Counts the contour nearest to the pixel, not the band it lies in: level 4.8 belongs to
        // contour 5. Each fifth contour is wider and gold.
        const bool index = static_cast<int>(band + (within > 0.5f ? 1 : 0)) % 5 == 0;
        const float width = index ? 1.6f : 0.8f;
        // The edge softens over one pixel: a width of 1.6 is solid up to 1.1 pixels and gone at
        // 2.1.
        const float line = 1.0f - smoothstep(width - 0.5f, width + 0.5f, pixels);
        return mix(c, index ? ink::gold : ink::cream, 0.8f * line);
    });
    repaint(image, {1500, 1.0f, 2.0f, 4, 2.0f, 0.3f, 0.03f, false, 114}, [&](Vec2 p) {
        // Strokes follow the contours.
        const float u = p.x / size, v = p.y / size, e = 1.0f / size;
        const float gx = level(u + e, v) - level(u - e, v), gy = level(u, v + e) - level(u, v - e);
        // The gradient (gx, gy) turned by a right angle is (-gy, gx). Only the angle is used, so
        // the differences above need no scaling.
        return unitDirection(std::atan2(gx, -gy));
    });
    applyVignette(image, 0.4f);
    applyCanvas(image, 113);
    return image;
}

Image paintReeds() {
    Image image(size, size);
    const Ramp sky{ink::indigo, ink::crimson, ink::ember, ink::gold};
    // The water line as a fraction of the height. The stroke callback below repeats it as the
    // literal 0.74, so the two must change together.
    const float water = 0.74f;
    paintEach(image, [&](float u, float v) {
        const float sv = v < water ? v : 2 * water - v; // the water mirrors the sky
        Rgb c = sky(clamp01(sv / water));
        // Tested at the mirrored height, so the one call paints the sun in the sky and its image
        // in the water.
        c = c + ink::cream * disc(u, sv, 0.3f, 0.36f, 0.11f, 0.004f) * 0.8f;
        if (v >= water) {
            const float ripple = 0.5f + 0.5f * fbm(u * 40, v * 200, 64, 256, 2, 121);
            c = mix(c * 0.7f, ink::night, 0.35f + 0.3f * ripple);
        }
        return c;
    });
    // Reeds: long curving stems rising from the water, leaves peeling off, a seed head on the tall ones.
    Random random(122);
    for (int i = 0; i < 70; ++i) {
        // The range passes both side edges by 20 pixels, so reeds are also cut by the frame
        // instead of ending short of it.
        const float x = random.range(-20, size + 20);
        const float height = random.range(0.25f, 0.7f) * size;
        const float bend = random.range(-0.5f, 0.5f);
        const float base = water * size + random.range(-4, 10);
        std::vector<Vec2> stem;
        for (int s = 0; s <= 24; ++s) {
            const float t = s / 24.0f;
            // The sideways shift grows with the square of t: the stem leaves the water upright and
            // does most of its bending near the tip.
            stem.push_back({x + bend * height * 0.35f * t * t, base - height * t});
        }
        const float shade = random.range(0.0f, 0.35f);
        const Rgb colour = mix(ink::night, ink::umber, shade);
        Brush brush;
        brush.radius = random.range(1.2f, 2.2f);
        brush.taper = 0.15f;
        brush.seed = random.next();
        paintStroke(image, stem, colour, brush, false);
        for (int leaf = 0; leaf < 3; ++leaf) {
            const float t = random.range(0.1f, 0.6f);
            // With t between 0.1 and 0.6 the index lies between 2 and 14, well inside the 25
            // points of the stem.
            const Vec2 from = stem[static_cast<int>(t * 24)];
            const float side = random.unit() < 0.5f ? -1.0f : 1.0f;
            const float len = random.range(0.15f, 0.4f) * height;
            std::vector<Vec2> blade;
            for (int s = 0; s <= 12; ++s) {
                const float q = s / 12.0f;
                // The leaf climbs to about 0.42 of its length at q = 0.83 and ends at 0.40, so its
                // tip droops a little.
                blade.push_back({from.x + side * len * 0.5f * q, from.y - len * q + len * 0.6f * q * q});
            }
            // A copy of the stem's brush, seed included, so that changes for the leaf don't affect
            // the seed head.
            Brush leafBrush = brush;
            leafBrush.radius *= 1.6f;
            leafBrush.taper = 0.5f;
            paintStroke(image, blade, colour, leafBrush, false);
        }
        if (height > 0.5f * size) {
            const Vec2 top = stem.back();
            Brush head = brush;
            head.radius = 3.5f;
            // The stroke runs down from just under the tip, as y grows downwards, and leans the
            // way the stem bends.
            paintStroke(image, {{top.x, top.y + 2}, {top.x + bend * 4, top.y + 26}},
                        mix(colour, ink::umber, 0.5f), head, false);
        }
    }
    repaint(image, {2000, 1.5f, 3.0f, 5, 2.5f, 0.4f, 0.04f, false, 123},
            [](Vec2 p) { return unitDirection(p.y > 0.74f * size ? 0.0f : 0.1f); });
    // The water below mirrors the reeds and the sun, broken by ripples and darker with depth.
    const Image above = image;
    const int waterLine = static_cast<int>(water * size);
    for (int y = waterLine; y < size; ++y) {
        // 0 at the water line and almost 1 at the bottom; it darkens the reflection and weakens
        // the glints.
        const float depth = static_cast<float>(y - waterLine) / (size - waterLine);
        for (int x = 0; x < size; ++x) {
            // x is divided by 40 and y by 6, which stretches the ripples into long horizontal
            // bands.
            const float ripple = fbm(x / 40.0f, y / 6.0f, 1 << 12, 1 << 12, 3, 125);
            // Clamped to the outer pixel centres because sampleWrapped would otherwise fetch
            // colour from the opposite side of the picture.
            const float sx = std::clamp(x + 0.5f + 6.0f * ripple, 0.5f, size - 0.5f);
            // Ten rows below the line reads ten rows above it: 2 * waterLine - y + 0.5 is the
            // centre of row waterLine - 10. The upper limit stops at the last row above the water,
            // so water isn't mirrored in itself.
            const float sy = std::clamp(2.0f * waterLine - y + 0.5f + 2.0f * ripple, 0.5f, waterLine - 0.5f);
            const Rgb mirrored = above.sampleWrapped(sx, sy);
            const float glint = smoothstep(0.55f, 0.8f, ripple) * 0.25f;
            image.at(x, y) =
                mix(mirrored * 0.75f, ink::night, 0.25f + 0.45f * depth) + ink::gold * glint * (1 - depth);
        }
    }
    applyVignette(image, 0.35f);
    applyCanvas(image, 124);
    return image;
}

// Works in two passes: the heights of the whole picture come first, because slopes and shadows
// read neighbouring pixels, some of them far off towards the sun.
Image paintDunes() {
    // Dunes seen from high above, the sun low on the left: crests curve across the picture, each with a
    // long windward slope towards the sun and a steep lee face in shadow. Heights are in pixels.
    std::vector<float> height(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float w = 0.18f * fbm(u * 1.5f, v * 1.5f, 64, 64, 4, 131);
            // The weights of u and v slant the crests, the noise bends them, and the factor 6 sets
            // how many dunes fit across.
            const float phase = (u * 0.9f + 0.25f * v + w + 0.04f * std::sin(v * 9)) * 6;
            // Position within one dune, from 0 to 1. The profile climbs to 1 at 0.8 and falls back
            // to 0 at 1, so neighbouring dunes meet at the same height.
            const float saw = fract(phase);
            // The windward slope steepens towards the crest; the lee face falls at the angle of repose.
            const float profile =
                saw < 0.8f ? std::pow(saw / 0.8f, 1.8f) : std::pow((1.0f - saw) / 0.2f, 0.8f);
            const float swell = 0.6f + 0.4f * fbm(u * 2, v * 2, 64, 64, 3, 132);
            const float ripples =
                0.35f * std::sin((u * 0.5f + v) * 300 + 6 * fbm(u * 8, v * 8, 64, 64, 2, 133));
            height[y * size + x] = 26.0f * profile * swell + ripples;
        }
    // Coordinates outside the picture take the nearest edge height, so border slopes and shadow
    // rays that leave the picture need no special case.
    auto h = [&](int x, int y) {
        return height[std::clamp(y, 0, size - 1) * size + std::clamp(x, 0, size - 1)];
    };
    Image image(size, size);
    const float lx = -0.82f, ly = -0.2f, lz = 0.54f; // towards the sun
    // How far the sun's ray rises per pixel of horizontal distance: 0.54 / 0.844, about 0.64.
    const float sunSlope = lz / std::hypot(lx, ly);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float sx = (h(x + 1, y) - h(x - 1, y)) * 0.5f, sy = (h(x, y + 1) - h(x, y - 1)) * 0.5f;
            // The dot product of the surface normal (-sx, -sy, 1), brought to unit length, with
            // the direction of the sun; slopes facing away are clamped to 0.
            const float lambert = clamp01((-sx * lx - sy * ly + lz) / std::sqrt(sx * sx + sy * sy + 1));
            // In shadow when the sand towards the sun rises above the sun's ray.
            bool shadow = false;
            // Walks towards the sun, one pixel up for four to the left, which roughly matches ly /
            // lx. Such a step is 1.03 pixels long: at d = 8 the ray is about 5.3 above the start.
            // After 79 steps it has risen about 52, twice the height of a dune.
            for (int d = 1; d < 80 && !shadow; ++d)
                shadow = h(x - d, y - d / 4) > h(x, y) + d * 1.03f * sunSlope;
            // Shadows keep 12 percent of the light, so the relief can still be read inside them.
            const float light = shadow ? 0.12f * lambert : lambert;
            const float rise = clamp01(h(x, y) / 26.0f); // troughs cool, crests warm
            const Rgb shade =
                mix(mix(ink::indigo, ink::crimson, 0.35f), mix(ink::crimson, ink::umber, 0.4f), rise);
            const Rgb sun = mix(mix(ink::ember, ink::gold, 0.5f), mix(ink::gold, ink::cream, 0.45f), rise);
            Rgb sand = mix(shade, sun, smoothstep(0.0f, 0.9f, light));
            sand = mix(sand, ink::cream, smoothstep(0.85f, 1.0f, light) * 0.5f);
            image.at(x, y) = sand;
        }
    repaint(image, {2500, 1.5f, 3.0f, 5, 2.5f, 0.45f, 0.04f, false, 134},
            [](Vec2 p) { return unitDirection(-1.3f + 0.2f * std::sin(p.y / 60.0f)); });
    applyVignette(image, 0.35f);
    applyCanvas(image, 135);
    return image;
}

Image paintSeedHead() {
    Image image(size, size);
    // In pixels, because the strokes, petals and florets below are placed in pixels.
    const Vec2 centre{0.40f * size, 0.58f * size};
    const float radius = 0.34f * size;
    paintEach(image, [&](float u, float v) {
        const Vec2 f = curl(u * 3, v * 3, 64, 64, 3, 141);
        return mix(ink::night, ink::teal, 0.25f + 0.25f * fbm(u * 3 + 0.2f * f.x, v * 3, 64, 64, 4, 142));
    });
    repaint(image, {2500, 2.0f, 4.5f, 7, 3.0f, 0.6f, 0.08f, false, 143},
            [&](Vec2 p) { return around(p, centre); });
    Random random(144);
    // Petals fan out behind the seed disc, long and pointed, two rows.
    for (int row = 0; row < 2; ++row) {
        const int count = 34;
        for (int i = 0; i < count; ++i) {
            // The second row is turned by half a step, so its petals fill the gaps of the first;
            // the random part breaks the regular spacing.
            const float a = twoPi * (i + 0.5f * row) / count + random.range(-0.04f, 0.04f);
            const float len = radius * random.range(0.55f, 0.75f) * (row ? 0.85f : 1.0f);
            std::vector<Vec2> petal;
            for (int s = 0; s <= 10; ++s) {
                // Petals begin at 0.9 of the disc's radius, so the florets painted later cover
                // their bases.
                const float r = radius * 0.9f + len * s / 10.0f;
                // Evaluated from left to right this is 0.06 * (s / 10) squared, a bend that
                // reaches 0.06 radians at the tip.
                const float curve = 0.06f * s / 10.0f * s / 10.0f;
                petal.push_back({centre.x + r * std::cos(a + curve), centre.y + r * std::sin(a + curve)});
            }
            Brush brush;
            brush.radius = radius * 0.09f;
            brush.taper = 0.5f;
            brush.bristles = 0.5f;
            brush.seed = random.next();
            const Rgb colour = row ? ink::ember : mix(ink::gold, ink::ember, random.unit() * 0.3f);
            paintStroke(image, petal, colour * random.range(0.8f, 1.05f), brush, false);
        }
    }
    // The seed disc: florets on the golden angle, each a shaded dome.
    const int florets = 1400;
    // About 137.5 degrees. Successive florets turned by this angle don't line up in spokes and
    // form the spirals of a real seed head.
    const float goldenAngle = pi * (3.0f - std::sqrt(5.0f));
    // From the rim inwards, so that each floret overlaps those farther out.
    for (int i = florets - 1; i >= 0; --i) {
        // The square root gives each floret the same share of area: a quarter of them, i up to
        // 350, lie within half the radius.
        const float t = std::sqrt((i + 0.5f) / florets);
        const float r = t * radius;
        const float a = i * goldenAngle;
        const float px = centre.x + r * std::cos(a), py = centre.y + r * std::sin(a);
        // Florets grow from 0.6 of the base size at the centre to 1.2 at the rim.
        const float seedRadius = radius * 0.026f * (0.6f + 0.6f * t);
        const Rgb colour = mix(mix(ink::gold, ink::ember, 0.3f), mix(ink::umber, ink::crimson, 0.3f),
                               smoothstep(0.3f, 1.0f, t));
        for (int y = static_cast<int>(py - seedRadius - 1); y <= static_cast<int>(py + seedRadius + 1); ++y)
            for (int x = static_cast<int>(px - seedRadius - 1); x <= static_cast<int>(px + seedRadius + 1);
                 ++x) {
                const float dx = x + 0.5f - px, dy = y + 0.5f - py;
                const float d = std::hypot(dx, dy) / seedRadius;
                if (d > 1.2f)
                    continue;
                const float dome = clamp01(1.0f - d * d);
                // Brighter where dx + dy is negative, so the light comes from the upper left.
                const float light = clamp01(0.6f - 0.5f * (dx + dy) / seedRadius);
                // The dome reaches 0 at d = 1, so the ring from there to 1.2 is plain night colour
                // and separates neighbouring florets.
                const Rgb seed = mix(ink::night, colour * (0.7f + 0.6f * light), std::sqrt(dome));
                // Full opacity up to d of about 0.87, then a fade to 0 at 1.2 that smooths the
                // outline.
                image.blend(x, y, seed, clamp01((1.2f - d) * 3), false);
            }
    }
    applyVignette(image, 0.4f);
    applyCanvas(image, 145);
    return image;
}

Image paintNightTree() {
    Image image(size, size);
    const Ramp sky{ink::night, ink::indigo, ink::teal, ink::gold};
    paintEach(image, [&](float u, float v) {
        // The ramp reaches its last colour at v = 0.8, close to the line of the hill.
        Rgb c = sky(clamp01(v * 1.25f));
        const float hill =
            0.8f - 0.05f * std::cos((u - 0.45f) * 3.0f) + 0.01f * fbm(u * 8, 0.2f, 64, 64, 3, 151);
        if (v > hill)
            c = mix(ink::night, ink::indigo, 0.2f * fbm(u * 20, v * 20, 64, 64, 3, 152) + 0.1f);
        return c;
    });
    repaint(image, {2000, 2.0f, 4.0f, 6, 3.0f, 0.5f, 0.05f, false, 153},
            [](Vec2 p) { return unitDirection(0.1f * std::sin(p.y / 30)); });
    // A thin crescent moon and the first stars.
    adjustEach(image, [](float u, float v, Rgb c) {
        // A disc with a slightly smaller, shifted disc taken out of it leaves the crescent.
        const float moon =
            disc(u, v, 0.78f, 0.2f, 0.04f, 0.002f) * (1 - disc(u, v, 0.795f, 0.19f, 0.037f, 0.002f));
        // One hash value per pixel; the power of 400 leaves few stars, as 0.999 still gives 0.67
        // but 0.99 only 0.02. They fade out between v = 0.2 and 0.6.
        const float star = std::pow(
            hashUnit(static_cast<std::uint32_t>(u * size), static_cast<std::uint32_t>(v * size), 156),
            400.0f);
        return mix(c, ink::cream, moon) + ink::cream * (star * smoothstep(0.6f, 0.2f, v));
    });
    // The tree: each branch a tapering stroke that forks in two or three until the twigs are fine.
    Random random(154);
    // A branch waiting to be painted: its start, length and radius in pixels, its angle in radians
    // and the number of forks below it.
    struct Branch {
        Vec2 from;
        float angle, length, radius;
        int depth;
    };
    // Used as a stack: the branch added last is painted next, down to its twigs. The random draws
    // follow this order, so taking branches from the front would grow a different tree.
    std::vector<Branch> todo{{{0.47f * size, 0.79f * size}, -pi / 2, 0.2f * size, 12.0f, 0}};
    while (!todo.empty()) {
        // A copy, because the pop and the pushes below would leave a reference into the vector
        // dangling.
        const Branch b = todo.back();
        todo.pop_back();
        std::vector<Vec2> path{b.from};
        float angle = b.angle;
        Vec2 p = b.from;
        for (int s = 0; s < 8; ++s) {
            // The turns add up along the branch, so it wanders instead of trembling round a
            // straight line; the forks then start from the final angle.
            angle += random.range(-0.12f, 0.12f);
            p = {p.x + std::cos(angle) * b.length / 8, p.y + std::sin(angle) * b.length / 8};
            path.push_back(p);
        }
        Brush brush;
        brush.radius = b.radius;
        brush.taper = 0;
        // The radius of the forks is scaled by the same 0.7 below, so both factors should change
        // together.
        brush.endScale = 0.7f;
        brush.bristles = 0.2f;
        brush.seed = random.next();
        paintStroke(image, path, ink::night * 0.8f, brush, false);
        // Depths 0 to 8 are painted. The radius shrinks from 12 pixels to 12 * 0.7^8, about 0.7,
        // and this limit is what ends the loop.
        if (b.depth < 8) {
            const int forks = random.unit() < 0.3f ? 3 : 2;
            for (int f = 0; f < forks; ++f) {
                // Two forks get the offsets -0.5 and 0.5, three get -1, 0 and 1, so the middle one
                // of three carries straight on. The opening is drawn anew for each fork, which
                // keeps the tree uneven.
                const float spread = (f - (forks - 1) / 2.0f) * random.range(0.35f, 0.6f);
                todo.push_back(
                    {p, angle + spread, b.length * random.range(0.68f, 0.8f), b.radius * 0.7f, b.depth + 1});
            }
        }
    }
    applyVignette(image, 0.4f);
    applyCanvas(image, 155);
    return image;
}

} // namespace zorvik::paint
