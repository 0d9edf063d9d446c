// SPDX-License-Identifier: MIT
#pragma once

#include "growth/turtle.h"

namespace zorvik {

class DemoRandom;

// A bird of the flock. It flies along its heading at its own speed, beats two wings and steers a little
// every update toward a point beside its nearest neighbour, so the flock pulls itself into staggered lines.
// Of the segment fields it uses pos (its position), tip (its head, written by draw), dir (its heading) and
// lead (drawn white).
class Bird : public Turtle {
  public:
    // Draws two values of the demo random generator: phase first, then flySpeed.
    Bird(DemoRandom& random, irr::f32 start, irr::core::vector3df at, irr::core::vector3df heading,
         irr::core::vector3df upward);

    // Body line from pos to tip, two two-sided wings and a ball at the head. Renormalizes dir.
    void draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver) override;
    // Birds never sprout.
    void spawn(GrowthState& growth, irr::f32 time) override;
    // Beats the wings, moves by the time since the last update and turns toward the nearest other bird.
    void update(GrowthState& growth, irr::f32 time) override;

    irr::core::vector3df up;
    // In [-1, 1]: sin((time + phase) / 100).
    irr::f32 wing;
    // Wing beat offset in ms, in [0, 500].
    irr::f32 phase;
    // Units per ms, in [0.001, 0.0012].
    irr::f32 flySpeed;
    // Music clock of the previous update, or of creation.
    irr::f32 lastTime;

  private:
    irr::f32 wingAt(irr::f32 time) const;
};

} // namespace zorvik
