// SPDX-License-Identifier: MIT
#pragma once

// Pictures while they are painted: linear float colour in [0, 1] per channel, optional coverage (alpha).

#include <cstdint>
#include <vector>

namespace zorvik::paint {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
inline float luminance(Rgb c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class Image {
  public:
    Image() = default;
    Image(int width, int height, bool withAlpha = false, Rgb fill = {});

    int width() const { return w; }
    int height() const { return h; }
    bool hasAlpha() const { return !alpha.empty(); }

    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
    float& alphaAt(int x, int y) { return alpha[static_cast<std::size_t>(y) * w + x]; }
    float alphaAt(int x, int y) const { return alpha[static_cast<std::size_t>(y) * w + x]; }

    // Pixel lookup that wraps around both edges, for pictures that tile.
    const Rgb& wrapped(int x, int y) const;
    // Bilinear lookup at pixel-centre coordinates, wrapping around both edges.
    Rgb sampleWrapped(float x, float y) const;

    // Lays paint of this colour over (x, y) with the given opacity; coordinates wrap when asked to.
    void blend(int x, int y, Rgb colour, float opacity, bool wrap);

    // 8-bit channels, rows top down: RGB or RGBA.
    std::vector<std::uint8_t> toBytes() const;

  private:
    int w = 0, h = 0;
    std::vector<Rgb> pixels;
    std::vector<float> alpha;
};

// Applies f(x, y) -> Rgb to every pixel, with u, v the pixel centre in [0, 1).
template <typename F> void paintEach(Image& image, F f) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.at(x, y) = f((x + 0.5f) / image.width(), (y + 0.5f) / image.height());
}

// Replaces every pixel by f(u, v, its colour).
template <typename F> void adjustEach(Image& image, F f) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.at(x, y) = f((x + 0.5f) / image.width(), (y + 0.5f) / image.height(), image.at(x, y));
}

std::uint8_t toByte(float value);

} // namespace zorvik::paint
