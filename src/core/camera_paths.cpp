// SPDX-License-Identifier: MIT
#include "core/camera_paths.h"

#include <cmath>

namespace zorvik {

irr::f32 galleryDrift(int frameDelta) {
    // The double divisor keeps the fraction: in integer division a 16 ms frame would move the
    // camera 0 units instead of 0.032.
    return static_cast<irr::f32>(frameDelta / 500.0);
}

irr::core::vector3df treeCameraPosition(int clock) {
    const double angle = clock / 1000.0;
    return irr::core::vector3df(static_cast<irr::f32>(5 * std::sin(angle)), 5.0f,
                                static_cast<irr::f32>(5 * std::cos(angle)));
}

} // namespace zorvik
