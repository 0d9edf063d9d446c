// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

class DemoRandom;

// The gallery room: papered back wall in the plane z = 0, floor and ceiling, thirteen pictures on the wall
// taken from the gallery in turn, and a hundred cut-out figures standing on the floor at places drawn from
// the run's random generator (300 draws), each drawn on the outline its picture can show through. The
// opaque panels hang in one group that draws the pictures before the wall behind them; the group and the
// figures hang under one room node, which comes back detached and holding one extra reference, so nothing
// of the room is drawn until a cue adds it to the scene root.
irr::scene::ISceneNode* buildRoom(irr::scene::ISceneManager* smgr, irr::video::ITexture** gallery,
                                  int galleryCount, DemoRandom& random, int& panelCounter);

} // namespace zorvik
