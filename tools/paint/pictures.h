// SPDX-License-Identifier: MIT
#pragma once

// Every picture the tool paints. Pictures that tile say so: they are seamless across the named edges.

#include "image.h"

namespace zorvik::paint {

// Width and height of every painting.
constexpr int paintingSize = 512;

// The gallery: thirteen paintings of one family, 512 x 512.
Image paintNebula();    // JB1: sky dome, sphere, floor of the last scene: tiles both ways
Image paintAurora();    // JB2: sky dome and sphere: seamless left to right
Image paintMosaic();    // JB3: sky dome and sphere: seamless left to right
Image paintCoral();     // JB4: tiles both ways on a huge plane
Image paintSunRose();   // JB5: one picture on a spinning plane, centred
Image paintMarbling();  // JB6: tiles both ways on a huge plane
Image paintRidges();    // JB7
Image paintMeadow();    // JB8
Image paintTideLines(); // JB9
Image paintReeds();     // JB10
Image paintDunes();     // JB11
Image paintMist();      // JB12: calm, tiles both ways behind the growing stem
Image paintSeedHead();  // JB13
Image paintNightTree(); // BAUMBACK1

// Surfaces.
Image paintBark();        // ASTZEUG1: stems, branches and birds; tiles both ways
Image paintFloorboards(); // BODEN, 150 x 150: floor and ceiling; tiles both ways
Image paintWallpaper();   // TAPETE, 500 x 375: seamless left to right
Image paintRockHeight();  // ROCKWALL_HEIGHT, 256 x 256 grey: tiles both ways

// Cut-out visitors of the gallery, RGBA, transparent around the figure, feet on the bottom edge.
Image paintCouple();      // RF1, 333 x 450
Image paintVisitor();     // RF2, 299 x 400
Image paintTallVisitor(); // RF3, 149 x 382
Image paintChild();       // RF4, 134 x 205

} // namespace zorvik::paint
