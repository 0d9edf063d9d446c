// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// Normalizes v in place, but leaves a vector whose squared length is at most 0.000001 as it is. A segment
// that has only just started to grow keeps its near-zero axis, so its ribbon collapses to a line instead of
// flaring out to full width in whatever direction rounding picks; a zero steering vector stays zero.
inline irr::core::vector3df& normalizeUnlessTiny(irr::core::vector3df& v) {
    if (v.getLengthSQ() <= 0.000001f)
        return v;
    return v.normalize();
}

} // namespace zorvik
