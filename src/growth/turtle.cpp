#include "growth/turtle.h"

namespace zorvik {

// Placeholder bodies until the growth subsystem lands.
Turtle::Turtle(irr::f32 startTime, irr::core::vector3df pos, irr::core::vector3df dir, irr::f32 duration)
    : pos(pos), tip(pos), dir(dir), speed(0.001f), duration(duration), elapsed(0.0f), startTime(startTime),
      length(duration * 0.001f), spawned(false), lead(false) {}

void Turtle::draw(irr::video::IVideoDriver*) {}
void Turtle::spawn(irr::f32) {}
void Turtle::update(irr::f32) {}
irr::core::vector3df Turtle::currentTip() { return tip; }

} // namespace zorvik
