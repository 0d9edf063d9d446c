// SPDX-License-Identifier: MIT
#pragma once

#include "scene/cutout_outline.h"

#include <irrlicht.h>

namespace zorvik {

// One flat, unlit panel of tileSize lying in the node's local x-z plane, facing +y, centred on the node,
// the texture repeated repeatX times across the width and repeatY times across the height. Every panel
// gets a mesh of its own (named "test" and the run's panel counter, which moves on by one), so panels never
// share a texture by accident.
// The caller places and turns the node; a null parent means the scene root.
irr::scene::IAnimatedMeshSceneNode* addTexturedPanel(irr::video::ITexture* texture,
                                                     irr::core::dimension2d<irr::f32> tileSize,
                                                     irr::scene::ISceneManager* sceneManager, int repeatX,
                                                     int repeatY, irr::scene::ISceneNode* parent,
                                                     int& panelCounter);

// Cuts a panel that shows its picture once down to the outline (in its texture coordinates). Every point
// left keeps the place and the texture coordinates it had on the whole quad, and faces the same way, so
// what is drawn there does not move; the bounding box stays the whole quad's.
void trimPanel(irr::scene::IAnimatedMeshSceneNode* panel, const PanelOutline& outline);

} // namespace zorvik
