// SPDX-License-Identifier: MIT
#include "growth/growth_batch.h"
#include "growth/registry.h"
#include "platform/frame_laps.h"
#include "platform/globals.h"
#include "platform/player/monotonic.h"
#include "platform/resources.h"

namespace zorvik {

void growthPass(irr::f32 clock, FrameLaps* laps) {
    irr::video::SMaterial material;
    material.setFlag(irr::video::EMF_LIGHTING, false);
    // Scene construction has loaded this picture already; the engine's cache hands back the same texture.
    material.setTexture(0, loadResourceTexture("astzeug1.JPG"));
    driver->setMaterial(material);
    const auto now = [laps] { return laps ? monotonicNs() : 0; };
    const std::int64_t start = now();
    collectTurtles();
    const std::int64_t collected = now();
    drawGrowthBatch(driver);
    const std::int64_t drawn = now();
    updateTurtles(clock);
    if (laps)
        laps->growthNs = (collected - start) + (now() - drawn);
}

} // namespace zorvik
