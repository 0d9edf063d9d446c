// SPDX-License-Identifier: MIT
#include "image.h"

#include <cmath>

namespace zorvik::paint {

namespace {
// C++ gives a negative remainder for a negative i; adding n and reducing again brings it into [0,
// n): -1 with n = 8 becomes 7.
int wrapIndex(int i, int n) {
    return ((i % n) + n) % n;
}
} // namespace

Image::Image(int width, int height, bool withAlpha, Rgb fill)
    : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, fill) {
    // Coverage starts at 0, so a picture with alpha is transparent until paint is laid on,
    // whatever its fill colour.
    if (withAlpha)
        alpha.assign(pixels.size(), 0.0f);
}

const Rgb& Image::wrapped(int x, int y) const {
    return at(wrapIndex(x, w), wrapIndex(y, h));
}

Rgb Image::sampleWrapped(float x, float y) const {
    // Pixel centres lie at .5: x = 0.2 falls between column -1, which wraps to the last one, and
    // column 0, with weight 0.7 on the latter.
    const float fx = std::floor(x - 0.5f), fy = std::floor(y - 0.5f);
    const float tx = x - 0.5f - fx, ty = y - 0.5f - fy;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const Rgb top = mix(wrapped(ix, iy), wrapped(ix + 1, iy), tx);
    const Rgb bottom = mix(wrapped(ix, iy + 1), wrapped(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

void Image::blend(int x, int y, Rgb colour, float opacity, bool wrap) {
    if (wrap) {
        x = wrapIndex(x, w);
        y = wrapIndex(y, h);
    } else if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    Rgb& p = at(x, y);
    p = mix(p, colour, opacity);
    if (hasAlpha()) {
        float& a = alphaAt(x, y);
        // Coverage builds up towards 1 without passing it: two layers of 0.5 give 0.75.
        a = a + (1.0f - a) * opacity;
    }
}

std::uint8_t toByte(float value) {
    // Clamping comes first because painting may leave [0, 1]; 0.5 then becomes 127.5 and rounds to
    // 128.
    const float v = std::fmin(std::fmax(value, 0.0f), 1.0f);
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

std::vector<std::uint8_t> Image::toBytes() const {
    const int channels = hasAlpha() ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * channels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bytes.push_back(toByte(pixels[i].r));
        bytes.push_back(toByte(pixels[i].g));
        bytes.push_back(toByte(pixels[i].b));
        if (channels == 4)
            bytes.push_back(toByte(alpha[i]));
    }
    return bytes;
}

} // namespace zorvik::paint
