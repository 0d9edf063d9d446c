// SPDX-License-Identifier: MIT
// Cut-out visitors for the gallery. Each figure is a table of flat shapes in panel units: the panel is
// 3 wide and 5 tall whatever the picture's pixel size, so the figures keep their proportions when the
// engine stretches them onto it. Y runs up from the feet. Edges are hard: a pixel is in or out.

#include "noise.h"
#include "palette.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik::paint {

namespace {

constexpr float panelWidth = 3, panelHeight = 5;

enum class ShapeKind { Ellipse, Capsule, Quad };

// Ellipse: centre (a, b), radii (c, d). Capsule: from (a, b) to (c, d), radius r0 there and r1 here.
// Quad: corners (a, b), (c, d), (e, f), (g, h), in order round the outline.
struct Shape {
    ShapeKind kind;
    float a, b, c, d, e = 0, f = 0, g = 0, h = 0;
    Rgb colour;
};

// Signed distance, negative inside.
float distanceTo(const Shape& s, float x, float y) {
    switch (s.kind) {
    case ShapeKind::Ellipse: {
        const float nx = (x - s.a) / s.c, ny = (y - s.b) / s.d;
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(s.c, s.d);
    }
    case ShapeKind::Capsule: {
        const float dx = s.c - s.a, dy = s.d - s.b;
        const float t = std::clamp(((x - s.a) * dx + (y - s.b) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float r = s.e + (s.f - s.e) * t;
        return std::hypot(x - s.a - t * dx, y - s.b - t * dy) - r;
    }
    case ShapeKind::Quad: {
        const float px[4] = {s.a, s.c, s.e, s.g}, py[4] = {s.b, s.d, s.f, s.h};
        float inside = -1e9f, edge = 1e9f;
        bool allIn = true;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const float ex = px[j] - px[i], ey = py[j] - py[i];
            const float len = std::hypot(ex, ey);
            // Outward distance to the edge line (corners go anticlockwise in Y-up units).
            const float side = ((x - px[i]) * ey - (y - py[i]) * ex) / len;
            inside = std::max(inside, side);
            allIn = allIn && side <= 0;
            const float t = std::clamp(((x - px[i]) * ex + (y - py[i]) * ey) / (len * len), 0.0f, 1.0f);
            edge = std::min(edge, std::hypot(x - px[i] - t * ex, y - py[i] - t * ey));
        }
        return allIn ? inside : edge;
    }
    }
    return 1e9f;
}

Shape ellipse(float cx, float cy, float rx, float ry, Rgb colour) {
    return {ShapeKind::Ellipse, cx, cy, rx, ry, 0, 0, 0, 0, colour};
}
Shape limb(float x0, float y0, float x1, float y1, float r0, float r1, Rgb colour) {
    return {ShapeKind::Capsule, x0, y0, x1, y1, r0, r1, 0, 0, colour};
}
Shape quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour) {
    return {ShapeKind::Quad, x0, y0, x1, y1, x2, y2, x3, y3, colour};
}

// Later shapes lie over earlier ones. Colours are averaged over 4 x 4 samples per pixel; the alpha is hard.
Image cutOut(int width, int height, const std::vector<Shape>& shapes, std::uint32_t seed) {
    Image image(width, height, true);
    constexpr int samples = 4;
    const float light[2] = {-0.6f, 0.8f}; // from the upper left
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float px = (x + (sx + 0.5f) / samples) / width * panelWidth;
                    const float py = panelHeight - (y + (sy + 0.5f) / samples) / height * panelHeight;
                    for (auto s = shapes.rbegin(); s != shapes.rend(); ++s) {
                        const float d = distanceTo(*s, px, py);
                        if (d > 0)
                            continue;
                        // Paper relief: each piece lighter on its lit edge, darker on the other.
                        const float e = 0.01f;
                        const float gx = distanceTo(*s, px + e, py) - distanceTo(*s, px - e, py);
                        const float gy = distanceTo(*s, px, py + e) - distanceTo(*s, px, py - e);
                        const float facing = (gx * light[0] + gy * light[1]) / (2 * e);
                        const float rim = 1 - smoothstep(0.0f, 0.07f, -d);
                        sum = sum + s->colour * (1.0f + 0.35f * facing * rim - 0.12f * rim);
                        ++hits;
                        break;
                    }
                }
            }
            const bool inside = hits * 2 >= samples * samples;
            if (!inside || hits == 0)
                continue;
            const float grain = 1.0f + 0.06f * fbm(x / 6.0f, y / 6.0f, 1 << 16, 1 << 16, 3, seed);
            image.at(x, y) = sum * (grain / hits);
            image.alphaAt(x, y) = 1.0f;
        }
    }
    return image;
}

// An adult standing seen from behind, feet on the ground, centred at x; the caller adds clothes and
// belongings.
std::vector<Shape> adult(float x, float scale, Rgb coat, Rgb trousers, Rgb skin, Rgb hair, bool longCoat) {
    const float s = scale;
    auto X = [&](float dx) { return x + dx * s; };
    std::vector<Shape> body{
        // Shoes and legs.
        ellipse(X(-0.24f), 0.07f * s, 0.17f * s, 0.08f * s, ink::night),
        ellipse(X(0.24f), 0.07f * s, 0.17f * s, 0.08f * s, ink::night),
        limb(X(-0.2f), 2.3f * s, X(-0.24f), 0.15f * s, 0.17f * s, 0.11f * s, trousers),
        limb(X(0.2f), 2.3f * s, X(0.24f), 0.15f * s, 0.17f * s, 0.11f * s, trousers),
        // Arms hang beside the coat.
        limb(X(-0.52f), 3.75f * s, X(-0.66f), 2.25f * s, 0.13f * s, 0.1f * s, coat),
        limb(X(0.52f), 3.75f * s, X(0.66f), 2.25f * s, 0.13f * s, 0.1f * s, coat),
        ellipse(X(-0.67f), 2.12f * s, 0.09f * s, 0.12f * s, skin),
        ellipse(X(0.67f), 2.12f * s, 0.09f * s, 0.12f * s, skin),
        // Coat: shoulders to hem.
        quad(X(-0.52f), (longCoat ? 1.15f : 2.05f) * s, X(0.52f), (longCoat ? 1.15f : 2.05f) * s, X(0.5f),
             3.9f * s, X(-0.5f), 3.9f * s, coat),
        ellipse(X(0), 3.85f * s, 0.52f * s, 0.14f * s, coat),
        // Neck, ears and the back of the head: the visitors face the pictures, away from the viewer.
        limb(X(0), 3.9f * s, X(0), 4.15f * s, 0.1f * s, 0.1f * s, skin),
        ellipse(X(-0.24f), 4.36f * s, 0.05f * s, 0.08f * s, skin),
        ellipse(X(0.24f), 4.36f * s, 0.05f * s, 0.08f * s, skin),
        ellipse(X(0), 4.38f * s, 0.24f * s, 0.3f * s, skin),
        ellipse(X(0), 4.43f * s, 0.25f * s, 0.29f * s, hair),
    };
    return body;
}

void append(std::vector<Shape>& to, const std::vector<Shape>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

const Rgb skinLight = mix(ink::cream, ink::ember, 0.25f);
const Rgb skinDark = mix(ink::umber, ink::ember, 0.35f);

} // namespace

Image paintCouple() {
    std::vector<Shape> shapes;
    append(shapes, adult(0.85f, 0.98f, ink::crimson, ink::indigo, skinLight, ink::umber, true));
    append(shapes, adult(2.05f, 1.04f, ink::teal, ink::night, skinDark, ink::night, false));
    // Scarf on the one, a hand held between them.
    shapes.push_back(limb(1.72f, 3.98f, 2.38f, 3.98f, 0.1f, 0.1f, ink::gold));
    shapes.push_back(limb(2.22f, 3.95f, 2.3f, 3.2f, 0.08f, 0.08f, ink::gold));
    shapes.push_back(limb(1.36f, 3.7f, 1.5f, 2.45f, 0.12f, 0.1f, ink::crimson));
    shapes.push_back(limb(1.58f, 3.75f, 1.45f, 2.45f, 0.12f, 0.1f, ink::teal));
    shapes.push_back(ellipse(1.47f, 2.38f, 0.12f, 0.11f, skinLight));
    return cutOut(333, 450, shapes, 201);
}

Image paintVisitor() {
    std::vector<Shape> shapes = adult(1.4f, 1.0f, ink::indigo, ink::night, skinLight, ink::gold, true);
    // A collar, a beret and a bag on a strap.
    shapes.push_back(quad(1.12f, 3.62f, 1.68f, 3.62f, 1.55f, 3.95f, 1.25f, 3.95f, ink::cream));
    shapes.push_back(ellipse(1.36f, 4.66f, 0.32f, 0.1f, ink::crimson));
    shapes.push_back(limb(1.85f, 3.8f, 2.25f, 2.4f, 0.03f, 0.03f, ink::umber));
    shapes.push_back(quad(2.0f, 1.75f, 2.6f, 1.75f, 2.55f, 2.45f, 2.05f, 2.45f, ink::ember));
    shapes.push_back(limb(2.06f, 2.3f, 2.54f, 2.3f, 0.025f, 0.025f, ink::gold));
    return cutOut(299, 400, shapes, 202);
}

Image paintTallVisitor() {
    std::vector<Shape> shapes = adult(1.5f, 1.06f, ink::umber, ink::indigo, skinDark, ink::night, true);
    // A narrow hat and a furled umbrella used as a cane.
    shapes.push_back(ellipse(1.5f, 4.72f, 0.38f, 0.05f, ink::night));
    shapes.push_back(quad(1.24f, 4.72f, 1.76f, 4.72f, 1.7f, 4.98f, 1.3f, 4.98f, ink::night));
    shapes.push_back(limb(1.24f, 4.78f, 1.76f, 4.78f, 0.035f, 0.035f, ink::gold));
    shapes.push_back(limb(2.25f, 2.2f, 2.35f, 0.02f, 0.04f, 0.03f, ink::night));
    shapes.push_back(limb(2.27f, 1.9f, 2.3f, 0.9f, 0.09f, 0.05f, ink::teal));
    shapes.push_back(limb(2.25f, 2.2f, 2.05f, 2.35f, 0.04f, 0.04f, ink::night));
    return cutOut(149, 382, shapes, 203);
}

Image paintChild() {
    // Two thirds of an adult, with a balloon on a string above.
    std::vector<Shape> shapes = adult(1.5f, 0.62f, ink::gold, ink::teal, skinLight, ink::ember, false);
    shapes.push_back(limb(1.5f + 0.67f * 0.62f, 2.12f * 0.62f, 2.3f, 3.6f, 0.015f, 0.015f, ink::cream));
    shapes.push_back(ellipse(2.3f, 4.1f, 0.42f, 0.5f, ink::crimson));
    shapes.push_back(quad(2.22f, 3.55f, 2.38f, 3.55f, 2.34f, 3.63f, 2.26f, 3.63f, ink::crimson));
    shapes.push_back(ellipse(2.15f, 4.3f, 0.08f, 0.14f, mix(ink::crimson, ink::cream, 0.5f)));
    return cutOut(134, 205, shapes, 204);
}

} // namespace zorvik::paint
