// SPDX-License-Identifier: MIT
#pragma once

// The one palette every picture of the show is painted from: a night of indigo and teal, lit by gold and
// ember, with cream for the brightest lights. Pictures differ in technique, never in these inks.

#include "image.h"

#include <initializer_list>
#include <vector>

namespace zorvik::paint {

namespace ink {
constexpr Rgb night{0.035f, 0.040f, 0.110f};
constexpr Rgb indigo{0.110f, 0.140f, 0.330f};
constexpr Rgb teal{0.090f, 0.420f, 0.440f};
constexpr Rgb sea{0.300f, 0.660f, 0.620f};
constexpr Rgb gold{0.910f, 0.680f, 0.280f};
constexpr Rgb ember{0.850f, 0.310f, 0.160f};
constexpr Rgb crimson{0.560f, 0.150f, 0.270f};
constexpr Rgb cream{0.960f, 0.910f, 0.790f};
constexpr Rgb umber{0.270f, 0.160f, 0.110f};
} // namespace ink

// A gradient map: evenly spaced stops, looked up with t in [0, 1].
class Ramp {
  public:
    Ramp(std::initializer_list<Rgb> colours) : stops(colours) {}
    Rgb operator()(float t) const;

  private:
    std::vector<Rgb> stops;
};

// The finish every painting shares: a fine canvas weave and, for pictures seen alone, a soft vignette.
void applyCanvas(Image& image, std::uint32_t seed, float strength = 1.0f);
void applyVignette(Image& image, float strength);

} // namespace zorvik::paint
