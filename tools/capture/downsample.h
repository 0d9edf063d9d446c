// SPDX-License-Identifier: MIT
#pragma once

// A picture drawn at n times the width and height, filtered down to the picture.

#include "picture.h"

#include <vector>

namespace zorvik {

// Each pixel of out becomes the mean of its n x n samples in rgba (out.width * n wide, out.height * n high,
// rows as OpenGL reads them), rounded to the nearest level: a box over exactly the pixel's own area. It
// neither rings nor sharpens, so lettering and branches get no halos, and it keeps the mean colour of the
// picture; it averages the frames' own values, in which the show blends everything else it draws.
void boxDownsample(const std::vector<unsigned char>& rgba, int n, Picture& out);

} // namespace zorvik
