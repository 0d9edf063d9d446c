// SPDX-License-Identifier: MIT
#include "noise.h"

#include <cmath>

namespace zorvik::paint {

namespace {

// Maps negative lattice indices into the period as well, so column -1 of 64 is column 63.
int wrapIndex(int i, int n) {
    return ((i % n) + n) % n;
}

// Rises from 0 to 1 with first and second derivative 0 at both ends, so neighbouring lattice cells
// join without a visible crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// 256 unit gradients spread evenly round the circle: hashing picks one.
struct GradientTable {
    Vec2 g[256];
    GradientTable() {
        for (int i = 0; i < 256; ++i)
            g[i] = {std::cos(twoPi * i / 256.0f), std::sin(twoPi * i / 256.0f)};
    }
};
// Built during static initialisation, so noise must not be called from the static initialisers of
// other source files.
const GradientTable gradients;

// The lattice point is wrapped for the choice of gradient but the offset is not. Opposite edges
// therefore share their gradients, which makes the field tile.
float corner(int ix, int iy, int px, int py, std::uint32_t seed, float dx, float dy) {
    const Vec2 g = gradients.g[hash(wrapIndex(ix, px), wrapIndex(iy, py), seed) & 255u];
    return g.x * dx + g.y * dy;
}

} // namespace

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Each argument has its own multiplier, so swapping two of them changes the result; the
    // offsets keep b and c from dropping out when they are 0.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    // Shifts and odd multipliers carry the high bits down, which matters because corner() takes
    // just the lowest eight.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float hashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216. Using all 32
    // bits could round up to 1.
    return static_cast<float>(hash(a, b, c) >> 8) / 16777216.0f;
}

std::uint32_t Random::next() {
    // The state keeps the seed and the counter alone moves, so draw number n is a hash of seed and
    // n. An added or removed draw shifts the values of those after it.
    return hash(state, counter++, 0x5EEDu);
}
float Random::unit() {
    return static_cast<float>(next() >> 8) / 16777216.0f;
}
float Random::range(float low, float high) {
    return low + (high - low) * unit();
}

float gradientNoise(float x, float y, int px, int py, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float a = corner(ix, iy, px, py, seed, dx, dy);
    const float b = corner(ix + 1, iy, px, py, seed, dx - 1.0f, dy);
    const float c = corner(ix, iy + 1, px, py, seed, dx, dy - 1.0f);
    const float d = corner(ix + 1, iy + 1, px, py, seed, dx - 1.0f, dy - 1.0f);
    const float top = a + (b - a) * u;
    const float bottom = c + (d - c) * u;
    // With unit gradients the blend reaches about 0.707 at most; the factor, the square root of 2,
    // stretches it to about 1.
    return 1.4142f * (top + (bottom - top) * v);
}

float fbm(float x, float y, int px, int py, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A seed of its own keeps an octave from repeating the pattern of the one before at half
        // the size.
        sum += amplitude * gradientNoise(x, y, px, py, seed + 101u * i);
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        // The period doubles along with the coordinates, so each octave still closes at the same
        // edge of the picture.
        px *= 2;
        py *= 2;
    }
    // Dividing by the sum of amplitudes, 1.75 for three octaves at gain 0.5, keeps the range
    // independent of the count. At least one octave is needed.
    return sum / norm;
}

float ridged(float x, float y, int px, int py, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0, weight = 1;
    for (int i = 0; i < octaves; ++i) {
        float n = 1.0f - std::fabs(gradientNoise(x, y, px, py, seed + 131u * i));
        n = n * n * weight;
        // The next octave counts fully where this one is at least 0.5 and fades out below, so fine
        // detail gathers on the crests.
        weight = clamp01(n * 2.0f);
        sum += amplitude * n;
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

Cell cellular(float x, float y, int px, int py, std::uint32_t seed, float jitter) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    Cell cell;
    cell.nearest = cell.second = 1e9f;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int cx = ix + ox, cy = iy + oy;
            // The wrapped indices choose the random point while cx and cy place it, so distances
            // stay right across the seam.
            const std::uint32_t wx = wrapIndex(cx, px), wy = wrapIndex(cy, py);
            const float fx = cx + 0.5f + jitter * (hashUnit(wx, wy, seed) - 0.5f);
            const float fy = cy + 0.5f + jitter * (hashUnit(wx, wy, seed + 1u) - 0.5f);
            const float d = std::sqrt((fx - x) * (fx - x) + (fy - y) * (fy - y));
            if (d < cell.nearest) {
                // The old nearest point has to move to second place before it is overwritten.
                cell.second = cell.nearest;
                cell.nearest = d;
                cell.id = hash(wx, wy, seed + 2u);
                cell.centre = {fx, fy};
            } else if (d < cell.second) {
                cell.second = d;
            }
        }
    }
    return cell;
}

Vec2 curl(float x, float y, int px, int py, int octaves, std::uint32_t seed) {
    const float e = 0.01f;
    const float dx = fbm(x + e, y, px, py, octaves, seed) - fbm(x - e, y, px, py, octaves, seed);
    const float dy = fbm(x, y + e, px, py, octaves, seed) - fbm(x, y - e, px, py, octaves, seed);
    // The gradient turned by a right angle: the flow runs along the contours of the noise instead
    // of up its slopes.
    return {dy / (2 * e), -dx / (2 * e)};
}

Vec2 unitDirection(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

float smoothstep(float edge0, float edge1, float x) {
    // With edge0 above edge1 the ramp falls: smoothstep(0.75, 0.3, r) is 1 up to 0.3 and 0 from
    // 0.75. Equal edges would divide by zero.
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float clamp01(float x) {
    return std::fmin(std::fmax(x, 0.0f), 1.0f);
}
float fract(float x) {
    // Also lands in the unit range for negative input: -0.25 gives 0.75.
    return x - std::floor(x);
}

} // namespace zorvik::paint
