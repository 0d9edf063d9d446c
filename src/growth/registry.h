// SPDX-License-Identifier: MIT
#pragma once

// The registry of growing segments and birds and the per-frame passes that draw and advance it.

#include <irrlicht.h>

#include <memory>
#include <vector>

namespace zorvik {

struct FrameLaps;
class Turtle;
class BTurtle;
class Bird;

// The registry of growing segments and birds, in insertion order; it owns its entries.
extern std::vector<std::unique_ptr<Turtle>> turtles;

// Each add stores a heap copy of the prototype, keeping its dynamic type; the registry owns it.
void addTurtle(const Turtle& prototype);
void addBTurtle(const BTurtle& prototype);
void addBird(const Bird& prototype);

// Releases every entry; sidx and focusPoint keep their values.
void clearTurtles();

// Every entry's draw in insertion order: each adds its shapes to the emptied growth batch, which reaches
// the engine only on the way, whenever it is full.
void collectTurtles();

// Draws every entry in insertion order with the global driver: collects them, then draws the batch.
void drawTurtles();

// Updates every entry, including those that spawn steps append during the pass (they see the same time and
// so do not complete in it); then focusPoint takes the cached tip of the last entry, which becomes a lead.
// An empty registry is left as it is.
void updateTurtles(irr::f32 time);

// The box around the pos of every entry; the degenerate box at the origin when the registry is empty.
irr::core::aabbox3df turtleBounds();

// The frame loop's growth pass while the growth flag is set: the draw pass with the branch material, then
// the update pass with the music clock. laps, when given, takes the time of the registry's own work: the
// pass without the engine drawing the batch.
void growthPass(irr::f32 clock, FrameLaps* laps = nullptr);

} // namespace zorvik
