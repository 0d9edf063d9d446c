// SPDX-License-Identifier: MIT
#pragma once

#include "files.h"
#include "image.h"

namespace zorvik::paint {

// The emblem of the show at any pixel size, RGBA with soft edges: a lit golden sphere on a night disc,
// with a young stem rising in front of it.
Image paintEmblem(int pixels);

// The icon group: 16, 32, 48 and 256 pixels, each in 4-, 8- and 24-bit colour; the 256-pixel images are
// stored as PNG, the others as bitmaps with a transparency mask.
Bytes encodeIcon();

} // namespace zorvik::paint
