// SPDX-License-Identifier: MIT
#pragma once

// Deterministic noise for painting. Every field takes coordinates in lattice units and a period in whole
// lattice cells, so a picture built from u * period with u in [0, 1) tiles without a seam.

#include <cstdint>

namespace zorvik::paint {

constexpr float pi = 3.14159265358979323846f;
constexpr float twoPi = 2 * pi;

std::uint32_t hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
// A hash mapped to [0, 1).
float hashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// A small generator for placing strokes and shapes; the same seed gives the same sequence.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state(seed) {}
    std::uint32_t next();
    float unit();                       // [0, 1)
    float range(float low, float high); // [low, high)

  private:
    std::uint32_t state;
    std::uint32_t counter = 0;
};

struct Vec2 {
    float x = 0, y = 0;
};

// The unit vector at that angle (radians).
Vec2 unitDirection(float angle);

// Gradient noise in about [-1, 1], periodic in x with period px and in y with period py.
float gradientNoise(float x, float y, int px, int py, std::uint32_t seed);

// Sum of octaves of gradient noise starting at the given periods, each octave doubling them.
float fbm(float x, float y, int px, int py, int octaves, std::uint32_t seed, float gain = 0.5f);
// Ridged octaves (sharp crests), in about [0, 1].
float ridged(float x, float y, int px, int py, int octaves, std::uint32_t seed);

// Cellular distances on a periodic lattice: the nearest and second nearest feature point, and the nearest
// point's cell id and position (in lattice units, unwrapped near x, y).
struct Cell {
    float nearest = 0, second = 0;
    std::uint32_t id = 0;
    Vec2 centre;
};
Cell cellular(float x, float y, int px, int py, std::uint32_t seed, float jitter = 1.0f);

// The divergence-free flow of a periodic noise potential, for stroke fields.
Vec2 curl(float x, float y, int px, int py, int octaves, std::uint32_t seed);

float smoothstep(float edge0, float edge1, float x);
float clamp01(float x);
float fract(float x);

} // namespace zorvik::paint
