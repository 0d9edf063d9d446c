// SPDX-License-Identifier: MIT
#pragma once

// What the cues of the late scenes plant in the registry: the stem, the tree and the flock.

#include <irrlicht.h>

namespace zorvik {

struct GrowthState;

// The stem scene: sets the growth flag and adds a lead-to-be seed at (0, -10, 20) growing up for
// stepFactors[sidx] ms (1 ms at the show's start); sidx moves on by one.
void plantStem(GrowthState& growth, irr::f32 clock);

// The tree scene: empties the registry, sets the growth flag and adds one branching seed at (0, 2, 0)
// growing up for one bar. The tree cue sets up its camera between the two halves, so they exist apart too.
void plantTree(GrowthState& growth, irr::f32 clock);
void clearForTree(GrowthState& growth);
void addTreeSeed(GrowthState& growth, irr::f32 clock);

// The flock scene: empties the registry and adds flockSize birds heading along +X from random points of the
// box X, Z in [-5, 5], Y in [0, 10]. Five draws of the demo random generator per bird: Z, Y, X, then the
// bird's phase and speed.
void releaseFlock(GrowthState& growth, irr::f32 clock);

constexpr int flockSize = 120;

} // namespace zorvik
