#include "icon.h"
#include "noise.h"
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

namespace {

// Coverage and colour of the emblem at one point of the unit square (y down).
struct Sample {
    Rgb colour;
    float alpha = 0;
};

float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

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
        const float z = std::sqrt(std::max(0.0f, 0.27f * 0.27f - sr * sr)) / 0.27f;
        const float light = std::clamp((-0.5f * sx / 0.27f - 0.55f * sy / 0.27f + 0.67f * z), 0.0f, 1.0f);
        s.colour = mix(ink::crimson, mix(ink::ember, ink::gold, light), light);
        s.colour = s.colour + ink::cream * std::pow(light, 12.0f);
    }
    // The stem and its two leaves, in front of everything.
    const float stem = segmentDistance(x, y, 0.62f, 0.9f, 0.66f, 0.5f);
    const float leafA = segmentDistance(x, y, 0.645f, 0.68f, 0.76f, 0.58f);
    const float leafB = segmentDistance(x, y, 0.655f, 0.6f, 0.55f, 0.5f);
    if (stem < 0.025f || leafA < 0.035f * (1 - std::hypot(x - 0.7f, y - 0.63f) * 4) ||
        leafB < 0.03f * (1 - std::hypot(x - 0.6f, y - 0.55f) * 4))
        s.colour = ink::sea;
    if (r > 0.475f)
        s.alpha = 0;
    return s;
}

} // namespace

Image paintEmblem(int pixels) {
    Image image(pixels, pixels, true);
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
            if (alpha > 0)
                image.at(x, y) = sum * (1.0f / alpha);
            image.alphaAt(x, y) = alpha / (samples * samples);
        }
    return image;
}

} // namespace zorvik::paint
