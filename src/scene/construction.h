// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"

#include <irrlicht.h>

namespace zorvik {

class DemoRandom;

// Builds the whole opening scene in its fixed order (camera, title lettering, meshes, pictures, room, sky
// dome, lit sphere, light, last placements) and hands on what the timeline changes later. The room draws
// from the run's random generator and numbers its panels on from the run's panel counter.
SceneObjects buildScene(irr::scene::ISceneManager* smgr, irr::video::IVideoDriver* driver,
                        irr::gui::IGUIEnvironment* guienv, DemoRandom& random, int& panelCounter);

} // namespace zorvik
