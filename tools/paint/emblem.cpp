// SPDX-License-Identifier: MIT
#include "icon.h"
#include "noise.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvik::paint {

namespace {

// Coverage and colour of the emblem at one point of the unit square (y down).
struct Sample {
    Rgb colour;
    float alpha = 0;
};

// Distance to the nearest point of the segment. The two ends must differ, or the division is by
// zero.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A pointed leaf from its base to its tip: the lens between two arcs.
bool leaf(float x, float y, float baseX, float baseY, float tipX, float tipY) {
    const float dx = tipX - baseX, dy = tipY - baseY, length = std::hypot(dx, dy);
    // The point in the leaf's own axes: along runs from 0 at the base to 1 at the tip, across is
    // the signed distance from the midrib.
    const float along = ((x - baseX) * dx + (y - baseY) * dy) / (length * length);
    const float across = ((x - baseX) * -dy + (y - baseY) * dx) / length;
    if (along < 0 || along > 1)
        return false;
    // The sine closes the leaf at both ends, and the last factor moves its widest part towards the
    // base. Halfway along, the half-width is 0.32 * 0.85 = 0.272 of the length.
    return std::fabs(across) < 0.32f * length * std::sin(along * 3.14159265f) * (1.0f - 0.3f * along);
}

// Works from back to front, each layer overwriting the colour of those before it, so the order of
// the tests decides what lies on top.
Sample emblemAt(float x, float y) {
    Sample s;
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    if (r > 0.48f)
        return s;
    s.alpha = 1;
    s.colour = mix(ink::indigo, ink::night, r / 0.48f);
    if (r > 0.44f)
        s.colour = ink::gold * 0.9f; // rim
    // The sphere, lit from the upper left.
    const float sx = x - 0.46f, sy = y - 0.44f, sr = std::hypot(sx, sy);
    if (sr < 0.27f) {
        // Height of the sphere's surface towards the viewer, 1 at its centre and 0 at its outline;
        // with sx and sy over the radius it forms the unit normal.
        const float z = std::sqrt(std::max(0.0f, 0.27f * 0.27f - sr * sr)) / 0.27f;
        const float light = std::clamp((-0.5f * sx / 0.27f - 0.55f * sy / 0.27f + 0.67f * z), 0.0f, 1.0f);
        s.colour = mix(ink::crimson, mix(ink::ember, ink::gold, light), light);
        // The high power confines the highlight to the brightest spot: light 0.9 adds 0.28 of the
        // cream, 0.8 only 0.07.
        s.colour = s.colour + ink::cream * std::pow(light, 12.0f);
    }
    // A young stem curving up in front of the sphere, two pointed leaves and a bud at its tip.
    float stem = 1e9f;
    for (int i = 0; i < 12; ++i) {
        const float t0 = i / 12.0f, t1 = (i + 1) / 12.0f;
        auto point = [](float t) { return std::pair{0.64f + 0.06f * std::sin(t * 3.0f), 0.9f - 0.46f * t}; };
        const auto [ax, ay] = point(t0);
        const auto [bx, by] = point(t1);
        stem = std::min(stem, segmentDistance(x, y, ax, ay, bx, by));
    }
    if (stem < 0.022f || leaf(x, y, 0.675f, 0.66f, 0.80f, 0.56f) || leaf(x, y, 0.665f, 0.56f, 0.55f, 0.47f))
        s.colour = mix(ink::sea, ink::teal, clamp01((y - 0.45f) * 2.0f));
    if (std::hypot(x - 0.675f, y - 0.435f) < 0.035f)
        s.colour = ink::cream;
    if (r > 0.475f)
        s.alpha = 0;
    return s;
}

} // namespace

Image paintEmblem(int pixels) {
    Image image(pixels, pixels, true);
    // Small icons get 64 samples per pixel instead of 16, since the thin stem and rim span few
    // pixels there.
    const int samples = pixels <= 64 ? 8 : 4;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            Rgb sum;
            float alpha = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Sample s =
                        emblemAt((x + (sx + 0.5f) / samples) / pixels, (y + (sy + 0.5f) / samples) / pixels);
                    sum = sum + s.colour * s.alpha;
                    alpha += s.alpha;
                }
            // Divides the alpha weight out again, so edge pixels keep their full colour instead of
            // darkening: with 4 of 16 samples inside, the colour is the mean of those 4 and the
            // alpha 0.25.
            if (alpha > 0)
                image.at(x, y) = sum * (1.0f / alpha);
            image.alphaAt(x, y) = alpha / (samples * samples);
        }
    return image;
}

} // namespace zorvik::paint
