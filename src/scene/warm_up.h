// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// Draws every mesh and material of the scenes under these roots once into one pixel of the back buffer,
// which is never shown: the renderer builds its programs for each combination of state and texture the
// first time it meets it, and would otherwise do so in the middle of the show, at each scene's first
// frames. Every material is also drawn unlit, as the show reuses the sphere's look unlit for its shards.
// Nothing moves, animates or draws a random number; the viewport and the transformations are put back.
void warmUpRenderer(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* const* roots, int rootCount);

} // namespace zorvik
