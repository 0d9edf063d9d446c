// SPDX-License-Identifier: MIT
#pragma once

#include "image.h"
#include "typeface.h"

namespace zorvik::paint {

// The title font in the engine's bitmap-font layout, 1024 x 1024 RGBA: printable ASCII from space to '~'
// as white glyphs with soft alpha edges, each in a rectangle marked by an upper-left and a lower-right pixel.
Image paintTitleFont(Typeface& typeface);

} // namespace zorvik::paint
