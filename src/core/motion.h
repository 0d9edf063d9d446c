// SPDX-License-Identifier: MIT
#pragma once

// The motion formulas of the opening, the shards and the picture planes, free of any scene node so that
// their arithmetic can be checked on its own. Where a quantity is formed in double precision and kept as
// single, it is done exactly so here: the show has to land on the same positions on every machine.

#include <irrTypes.h>
#include <vector3d.h>

namespace zorvik {

// Share of the title size left at clock c while the lettering shrinks: 1 at shrinkTitleBar, 0 at the title
// part's end, below 0 after it.
irr::f32 titleScale(int clock);

// Degrees the sky dome turns about x in a frame of frameDelta ms (5 degrees per second of music).
irr::f32 skyDomeTurn(int frameDelta);

// Change of the lit sphere's y in a frame of frameDelta ms (4 units per second of music, downwards).
irr::f32 sphereSinkStep(int frameDelta);

// A shard direction component from one draw of the demo random generator: -0.5 to 0.5.
irr::f32 shardDirectionComponent(int draw);

// One window's stroke of the shattering sphere: a piece of rest position P and direction D goes to
// P + sign * (D * u) / divisor, with u = clock - 12 bars - offsetBars bars.
struct ShardStroke {
    int offsetBars;
    int sign; // +1 or -1
    int divisor;
};

irr::core::vector3df shardPosition(const irr::core::vector3df& rest, const irr::core::vector3df& direction,
                                   int clock, ShardStroke stroke);

// Where a swinging plane goes, s ms into its window, given the slide direction (-1, 0, 0) as turned by the
// rotation the plane had on the previous frame.
struct PlanePose {
    irr::core::vector3df position;
    irr::core::vector3df rotation;
};

PlanePose swingPose(const irr::core::vector3df& turnedSlide, int s);

// The stepping plane's y offset from -30 at clock c: -4 in bar 28, one further down each bar to -7.
int planeStep(int clock);

// Degrees the stepping plane turns about y in a frame: pulses that rise from 0 over each eighth of a bar.
irr::f32 planeSpin(int clock, int frameDelta);

} // namespace zorvik
