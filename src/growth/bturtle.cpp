// SPDX-License-Identifier: MIT
#include "growth/bturtle.h"

#include "growth/normalize.h"
#include "growth/registry.h"
#include "platform/demo_random.h"
#include "platform/globals.h"

namespace zorvik {

void BTurtle::spawn(irr::f32 time) {
    turtles.back()->lead = true;
    if (length < 1.0f)
        return;
    const irr::f32 childDuration = static_cast<irr::f32>(duration / 1.2);
    const irr::core::vector3df origin(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        // The turn about Z is drawn before the turn about X.
        irr::core::vector3df unit(0.0f, 1.0f, 0.0f);
        unit.rotateXYBy(demoRand() * 360.0 / demoRandMax, origin);
        unit.rotateYZBy(demoRand() * 360.0 / demoRandMax, origin);
        irr::core::vector3df newdir = dir + unit + irr::core::vector3df(0.0f, 0.1f, 0.0f);
        normalizeUnlessTiny(newdir);
        addBTurtle(BTurtle(time, currentTip(), newdir, childDuration));
    }
    sidx = (sidx + 1) % stepCount;
}

void BTurtle::draw(irr::video::IVideoDriver* videoDriver) {
    drawSegment(videoDriver, true);
}

} // namespace zorvik
