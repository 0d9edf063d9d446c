// SPDX-License-Identifier: MIT
#include "screen_light.h"

#include <algorithm>
#include <cmath>

namespace zorvik::paint {

namespace {

// Red's largest share of the light of a colour (linear): a saturated red begins at 0.8.
constexpr float redShareLimit = 0.7f;

float decode(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float encode(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float weigh(Rgb linear) {
    return 0.2126f * linear.r + 0.7152f * linear.g + 0.0722f * linear.b;
}

} // namespace

float screenLight(Rgb c) {
    return weigh({decode(c.r), decode(c.g), decode(c.b)});
}

Rgb atScreenLight(Rgb c, float light) {
    light = std::clamp(light, 0.0f, 1.0f);
    Rgb linear{decode(c.r), decode(c.g), decode(c.b)};
    const float sum = linear.r + linear.g + linear.b;
    if (linear.r > redShareLimit * sum) {
        // Towards grey of the same sum until red has no more than its share.
        const Rgb grey{sum / 3, sum / 3, sum / 3};
        linear = mix(linear, grey, (linear.r - redShareLimit * sum) / (linear.r - sum / 3));
    }
    const float own = weigh(linear);
    if (own <= 0)
        return {encode(light), encode(light), encode(light)};
    linear = linear * (light / own);
    // A channel over the top: towards grey of the same light, which keeps the light.
    const float top = std::max({linear.r, linear.g, linear.b});
    if (top > 1.0f) {
        const Rgb grey{light, light, light};
        linear = mix(grey, linear, (1.0f - light) / (top - light));
    }
    return {encode(linear.r), encode(linear.g), encode(linear.b)};
}

} // namespace zorvik::paint
