// SPDX-License-Identifier: MIT
#pragma once

// The registry of growing segments and birds (GrowthState::turtles) and the per-frame passes that draw and
// advance it.

#include <irrlicht.h>

namespace zorvik {

struct FrameLaps;
struct GrowthState;
class Turtle;
class BTurtle;
class Bird;

// Each add stores a heap copy of the prototype, keeping its dynamic type; the registry owns it.
void addTurtle(GrowthState& growth, const Turtle& prototype);
void addBTurtle(GrowthState& growth, const BTurtle& prototype);
void addBird(GrowthState& growth, const Bird& prototype);

// Releases every entry; sidx and focusPoint keep their values.
void clearTurtles(GrowthState& growth);

// Every entry's draw in insertion order: each adds its shapes to the emptied growth batch, which reaches
// the engine only on the way, whenever it is full.
void collectTurtles(GrowthState& growth, irr::video::IVideoDriver* videoDriver);

// Draws every entry in insertion order: collects them, then draws the batch.
void drawTurtles(GrowthState& growth, irr::video::IVideoDriver* videoDriver);

// Updates every entry, including those that spawn steps append during the pass (they see the same time and
// so do not complete in it); then focusPoint takes the cached tip of the last entry, which becomes a lead.
// An empty registry is left as it is.
void updateTurtles(GrowthState& growth, irr::f32 time);

// The box around the pos of every entry; the degenerate box at the origin when the registry is empty.
irr::core::aabbox3df turtleBounds(const GrowthState& growth);

// The frame's growth pass while the growth flag is set: the draw pass with the branch material, then the
// update pass with the music clock. laps, when given, takes the time of the registry's own work: the pass
// without the engine drawing the batch.
void growthPass(GrowthState& growth, irr::video::IVideoDriver* videoDriver, irr::f32 clock,
                FrameLaps* laps = nullptr);

} // namespace zorvik
