// SPDX-License-Identifier: MIT
#pragma once

// Where the picture goes on a screen or window of any shape.

#include <dimension2d.h>
#include <irrTypes.h>
#include <rect.h>

namespace zorvik {

// The largest rectangle of that width / height that fits the screen, centred, in the screen's pixels (y
// down): bars above and below on a taller screen, left and right on a wider one, none on a screen of that
// shape. Never smaller than one pixel each way; empty only for an empty screen.
irr::core::rect<irr::s32> letterbox(irr::core::dimension2d<irr::u32> screen, irr::f32 aspect);

} // namespace zorvik
