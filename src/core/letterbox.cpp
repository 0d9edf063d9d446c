// SPDX-License-Identifier: MIT
#include "core/letterbox.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

irr::core::rect<irr::s32> letterbox(irr::core::dimension2d<irr::u32> screen, irr::f32 aspect) {
    if (screen.Width == 0 || screen.Height == 0)
        return {};
    const double width = screen.Width;
    const double height = screen.Height;
    // Rounded to the nearest pixel, so that a screen that is the shape to within a pixel has no bar at all.
    double innerWidth = width;
    double innerHeight = std::round(width / aspect);
    if (innerHeight > height) {
        innerHeight = height;
        innerWidth = std::round(height * aspect);
    }
    const irr::s32 w = std::clamp(static_cast<irr::s32>(innerWidth), 1, static_cast<irr::s32>(screen.Width));
    const irr::s32 h =
        std::clamp(static_cast<irr::s32>(innerHeight), 1, static_cast<irr::s32>(screen.Height));
    const irr::s32 x = (static_cast<irr::s32>(screen.Width) - w) / 2;
    const irr::s32 y = (static_cast<irr::s32>(screen.Height) - h) / 2;
    return {x, y, x + w, y + h};
}

} // namespace zorvik
