// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The opening camera: 40 units below the origin, looking straight up at it, screen up along +x (so screen
// right is +z), with the show's fixed aspect ratio whatever the window's proportions. It becomes the active
// camera.
irr::scene::ICameraSceneNode* addOpeningCamera(irr::scene::ISceneManager* smgr);

// A red point light where the camera stands now; it stays there when the camera later moves.
irr::scene::ILightSceneNode* addOpeningLight(irr::scene::ISceneManager* smgr,
                                             irr::scene::ICameraSceneNode* camera);

} // namespace zorvik
