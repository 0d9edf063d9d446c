// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"

#include <irrlicht.h>

namespace zorvik {

// Builds the whole opening scene in its fixed order (camera, title lettering, meshes, pictures, room, sky
// dome, lit sphere, light, last placements) and hands on what the timeline changes later.
SceneObjects buildScene(irr::scene::ISceneManager* smgr, irr::video::IVideoDriver* driver,
                        irr::gui::IGUIEnvironment* guienv);

} // namespace zorvik
