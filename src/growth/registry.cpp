#include "growth/registry.h"

#include "growth/turtle.h"
#include "runtime/globals.h"

namespace zorvik {

// Placeholder bodies until the growth subsystem lands.
void addTurtle(const Turtle& prototype) { turtles.push_back(std::make_unique<Turtle>(prototype)); }
void addBTurtle(const BTurtle&) {}
void addBird(const Bird&) {}
void clearTurtles() { turtles.clear(); }
void drawTurtles() {}
void updateTurtles(irr::f32) {}
irr::core::aabbox3df turtleBounds() { return {}; }
void growthPass(irr::f32) {}

} // namespace zorvik
