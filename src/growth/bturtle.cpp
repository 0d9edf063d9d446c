// SPDX-License-Identifier: MIT
#include "growth/bturtle.h"

#include "core/bars.h"
#include "growth/growth_state.h"
#include "growth/normalize.h"
#include "growth/registry.h"
#include "platform/demo_random.h"

namespace zorvik {

void BTurtle::spawn(GrowthState& growth, irr::f32 time) {
    // The mark goes to the newest entry of the list, not necessarily to this segment, and comes
    // before the length test, so a segment too short to sprout still sets it.
    growth.turtles.back()->lead = true;
    if (length < 1.0f)
        return;
    const irr::f32 childDuration = static_cast<irr::f32>(duration / 1.2);
    const irr::core::vector3df origin(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        // The turn about Z is drawn before the turn about X.
        irr::core::vector3df unit(0.0f, 1.0f, 0.0f);
        unit.rotateXYBy(growth.random.next() * 360.0 / demoRandMax, origin);
        unit.rotateYZBy(growth.random.next() * 360.0 / demoRandMax, origin);
        irr::core::vector3df newdir = dir + unit + irr::core::vector3df(0.0f, 0.1f, 0.0f);
        normalizeUnlessTiny(newdir);
        // Each child starts at this segment's current tip and at the given time, with a duration
        // 1.2 times shorter.
        addBTurtle(growth, BTurtle(time, currentTip(), newdir, childDuration));
    }
    // The step index moves once per sprouting, not once per child, and wraps from 32 to 0.
    growth.sidx = (growth.sidx + 1) % stepCount;
}

void BTurtle::draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    drawSegment(growth, videoDriver, true);
}

} // namespace zorvik
