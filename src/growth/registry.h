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

void drawTurtles();
void updateTurtles(irr::f32 time);

// The box around the pos of every entry (at least one entry needed).
irr::core::aabbox3df turtleBounds();

// The frame loop's growth pass while the growth flag is set: branch material, identity world transform,
// draw pass, then update pass with the music clock.
void growthPass(irr::f32 clock);

} // namespace zorvik
