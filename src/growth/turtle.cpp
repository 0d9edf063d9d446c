// SPDX-License-Identifier: MIT
#include "growth/turtle.h"

#include "core/bars.h"
#include "growth/growth_batch.h"
#include "growth/growth_state.h"
#include "growth/normalize.h"
#include "growth/registry.h"
#include "platform/demo_random.h"

#include <cstdio>

namespace zorvik {

// speed is declared before length, so it is set by the time length uses it: a lifetime of 1000 ms
// gives a length of 1 unit. The lifetime must not be zero, because currentTip divides by it.
Turtle::Turtle(irr::f32 start, irr::core::vector3df at, irr::core::vector3df heading, irr::f32 lifetime)
    : pos(at), tip(at), dir(heading), speed(0.001f), duration(lifetime), elapsed(0.0f), startTime(start),
      length(lifetime * speed), spawned(false), lead(false) {}

irr::core::vector3df Turtle::currentTip() {
    // With a unit dir and a 1000 ms lifetime, 250 ms of growth put the tip 0.25 units from pos.
    tip = pos + (dir * length) * (elapsed / duration);
    return tip;
}

void Turtle::update(GrowthState& growth, irr::f32 time) {
    elapsed = time - startTime;
    if (elapsed >= duration) {
        // spawn runs before the clamp: children start where the tip is this frame, past the final end.
        if (!spawned) {
            spawn(growth, time);
            spawned = true;
        }
        // From here on the tip rests at pos + dir * length. A 1000 ms segment first seen complete
        // at 1016 ms starts its children at 1.016 units and is then drawn 1 unit long.
        elapsed = duration;
    }
}

void Turtle::spawn(GrowthState& growth, irr::f32 time) {
    int& sidx = growth.sidx;
    // Marking the last entry before the test lets a lone seed sprout: it is the last entry itself,
    // so it passes as a lead.
    growth.turtles.back()->lead = true;
    if (!lead)
        return;
    // All four children share one step of the table; the last one appended becomes the next lead.
    const irr::f32 childDuration = static_cast<irr::f32>(bar * static_cast<double>(stepFactors[sidx]) / 2.0);
    for (int i = 0; i < 4; ++i) {
        irr::core::vector3df unit(0.0f, 1.0f, 0.0f);
        // Turns the upward unit vector by a random angle in degrees within the XY plane.
        unit.rotateXYBy(growth.random.next() * 360.0 / demoRandMax, irr::core::vector3df(0.0f, 0.0f, 0.0f));
        irr::core::vector3df newdir = dir + unit;
        if (i == 3)
            newdir += irr::core::vector3df(0.0f, 0.0f, -0.1f);
        // A unit that points against dir nearly cancels it; such a sum is left tiny, and the child
        // hardly grows.
        normalizeUnlessTiny(newdir);
        const Turtle newt(time, currentTip(), newdir, childDuration);
        std::printf("sidx:%d", sidx);
        addTurtle(growth, newt);
    }
    // Moves on once per sprouting lead, not per child, and wraps to the table's start.
    sidx = (sidx + 1) % stepCount;
}

void Turtle::draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    drawSegment(growth, videoDriver, false);
}

void Turtle::drawSegment(GrowthState& growth, irr::video::IVideoDriver* videoDriver, bool twoSided) {
    const irr::core::vector3df ep = currentTip();
    irr::core::vector3df axis = ep - pos;
    normalizeUnlessTiny(axis);
    const irr::core::vector3df viewdir(0.0f, 0.0f, 1.0f);
    // For an axis along Y this is (1, 0, 0), so the ribbon spreads along X and faces Z.
    const irr::core::vector3df norm = axis.crossProduct(viewdir);
    // The bool counts as 0 or 1: half the width is 0.1 for a lead and 0.05 otherwise.
    const irr::f32 w = static_cast<irr::f32>(lead * 0.05 + 0.05);
    const QuadCorners corners{{pos - norm * w, ep - norm * w, ep + norm * w, pos + norm * w}};
    batchQuad(growth, videoDriver, corners, viewdir, growthColor(lead), twoSided);
    batchBall(growth, videoDriver, ep, 0.04f);
}

} // namespace zorvik
