// SPDX-License-Identifier: MIT
#pragma once

// Where the late scenes' cameras go, free of any scene node so that the arithmetic can be checked on its
// own. Quantities formed in double precision and kept as single are formed exactly so here.

#include <irrTypes.h>
#include <vector3d.h>

namespace zorvik {

// How far the gallery camera moves along +x in a frame of frameDelta ms: 2 units per second of music.
irr::f32 galleryDrift(int frameDelta);

// The tree camera's place at clock c: on the circle of radius 5 at height 5 about the y axis, one radian per
// second of music, starting from +z at clock 0.
irr::core::vector3df treeCameraPosition(int clock);

} // namespace zorvik
