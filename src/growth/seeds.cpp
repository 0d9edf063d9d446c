// SPDX-License-Identifier: MIT
#include "growth/seeds.h"

#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/registry.h"
#include "growth/turtle.h"
#include "platform/demo_random.h"
#include "platform/globals.h"

namespace zorvik {
namespace {

// A coordinate in [offset, offset + 10] from the next draw.
irr::f32 flockCoordinate(double offset) {
    return static_cast<irr::f32>((demoRand() * 10) / static_cast<double>(demoRandMax) + offset);
}

} // namespace

void plantStem(irr::f32 clock) {
    growthFlag = true;
    // The factor is taken as milliseconds here, not half bars: the seed sprouts at the first frame after it.
    addTurtle(Turtle(clock, irr::core::vector3df(0.0f, -10.0f, 20.0f), irr::core::vector3df(0.0f, 1.0f, 0.0f),
                     stepFactors[sidx]));
    sidx = sidx + 1;
}

void plantTree(irr::f32 clock) {
    clearForTree();
    addTreeSeed(clock);
}

void clearForTree() {
    clearTurtles();
    growthFlag = true;
}

void addTreeSeed(irr::f32 clock) {
    addBTurtle(BTurtle(clock, irr::core::vector3df(0.0f, 2.0f, 0.0f), irr::core::vector3df(0.0f, 1.0f, 0.0f),
                       static_cast<irr::f32>(bar)));
}

void releaseFlock(irr::f32 clock) {
    clearTurtles();
    for (int i = 0; i < flockSize; ++i) {
        const irr::f32 rZ = flockCoordinate(-5.0);
        const irr::f32 rY = flockCoordinate(0.0);
        const irr::f32 rX = flockCoordinate(-5.0);
        addBird(Bird(clock, irr::core::vector3df(rX, rY, rZ), irr::core::vector3df(1.0f, 0.0f, 0.0f),
                     irr::core::vector3df(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace zorvik
