// SPDX-License-Identifier: MIT
#include "core/bars.h"

namespace zorvik {

// 33 half bars: one pass through indices 1..32 spans the 16 bars of the stem scene.
const irr::f32 stepFactors[stepCount] = {
    1.0f, 1.0f, 1.0f, 1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,
    1.0f, 1.0f, 1.0f, 1.0f,  1.0f,  1.0f,  3.25f, 0.25f, 0.25f, 0.25f, 1.0f,
    1.0f, 1.0f, 1.0f, 3.25f, 0.25f, 0.25f, 0.25f, 1.0f,  1.0f,  1.0f,  1.0f,
};

} // namespace zorvik
