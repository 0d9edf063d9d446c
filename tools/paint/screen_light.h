// SPDX-License-Identifier: MIT
#pragma once

// How bright a colour shows on a screen, and the same colour moved to another brightness. A picture that
// sweeps across the screen fast must keep its fine detail within a narrow band of screen light, or every
// spot it passes flickers; its colours may differ as much as they like.

#include "image.h"

namespace zorvik::paint {

// The light a colour gives on a screen, relative to white: decoded through the sRGB curve and weighed as a
// display does (Rec. 709).
float screenLight(Rgb c);

// The colour with the same hue at this screen light, as saturated as the gamut allows there. Reds are kept
// short of a saturated red, which flickers in a way of its own even at constant light.
Rgb atScreenLight(Rgb c, float light);

} // namespace zorvik::paint
