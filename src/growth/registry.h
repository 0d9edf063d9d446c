#pragma once

// The registry of growing segments and birds (the global `turtles`, see globals.h) and the per-frame passes
// that draw and advance it.

#include <irrlicht.h>

namespace zorvik {

class Turtle;
class BTurtle;
class Bird;

// Each add stores a heap copy of the prototype, keeping its dynamic type; the registry owns it.
void addTurtle(const Turtle& prototype);
void addBTurtle(const BTurtle& prototype);
void addBird(const Bird& prototype);

// Releases every entry; sidx and focusPoint keep their values.
void clearTurtles();

// Draws every entry in insertion order with the global driver: each adds its shapes to the emptied growth
// batch, which is drawn once they all have (and on the way whenever it is full).
void drawTurtles();

// Updates every entry, including those that spawn steps append during the pass (they see the same time and
// so do not complete in it); then focusPoint takes the cached tip of the last entry, which becomes a lead.
// An empty registry is left as it is.
void updateTurtles(irr::f32 time);

// The box around the pos of every entry; the degenerate box at the origin when the registry is empty.
irr::core::aabbox3df turtleBounds();

// The frame loop's growth pass while the growth flag is set: the draw pass with the branch material, then
// the update pass with the music clock.
void growthPass(irr::f32 clock);

} // namespace zorvik
