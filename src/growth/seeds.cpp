// SPDX-License-Identifier: MIT
#include "growth/seeds.h"

#include "core/bars.h"
#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/growth_state.h"
#include "growth/registry.h"
#include "growth/turtle.h"
#include "platform/demo_random.h"

namespace zorvik {
namespace {

// A coordinate in [offset, offset + 10] from the next draw.
irr::f32 flockCoordinate(DemoRandom& random, double offset) {
    // A draw of 0 gives offset itself. The division is done in double, since an integer one would
    // leave whole steps only.
    return static_cast<irr::f32>((random.next() * 10) / static_cast<double>(demoRandMax) + offset);
}

} // namespace

// The seed starts with lead false. As the registry's last entry it is made a lead by its own spawn
// step or at the end of an update pass, whichever comes first.
void plantStem(GrowthState& growth, irr::f32 clock) {
    growth.growthFlag = true;
    // The factor is taken as milliseconds here, not half bars: the seed sprouts at the first frame after it.
    addTurtle(growth, Turtle(clock, irr::core::vector3df(0.0f, -10.0f, 20.0f),
                             irr::core::vector3df(0.0f, 1.0f, 0.0f), stepFactors[growth.sidx]));
    // Turtle::spawn reads the table at sidx, so the seed's children take the entry after the
    // seed's own.
    growth.sidx = growth.sidx + 1;
}

void plantTree(GrowthState& growth, irr::f32 clock) {
    clearForTree(growth);
    addTreeSeed(growth, clock);
}

void clearForTree(GrowthState& growth) {
    // Clearing leaves sidx where the stem left it.
    clearTurtles(growth);
    growth.growthFlag = true;
}

void addTreeSeed(GrowthState& growth, irr::f32 clock) {
    addBTurtle(growth, BTurtle(clock, irr::core::vector3df(0.0f, 2.0f, 0.0f),
                               irr::core::vector3df(0.0f, 1.0f, 0.0f), static_cast<irr::f32>(bar)));
}

// The growth flag is left as it was, unlike in clearForTree.
void releaseFlock(GrowthState& growth, irr::f32 clock) {
    clearTurtles(growth);
    for (int i = 0; i < flockSize; ++i) {
        // Separate statements fix the order of the draws; written as constructor arguments they
        // could be evaluated in any order, and the flock would differ.
        const irr::f32 rZ = flockCoordinate(growth.random, -5.0);
        const irr::f32 rY = flockCoordinate(growth.random, 0.0);
        const irr::f32 rX = flockCoordinate(growth.random, -5.0);
        addBird(growth, Bird(growth.random, clock, irr::core::vector3df(rX, rY, rZ),
                             irr::core::vector3df(1.0f, 0.0f, 0.0f), irr::core::vector3df(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace zorvik
