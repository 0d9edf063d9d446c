// SPDX-License-Identifier: MIT
#include "growth/growth_batch.h"
#include "growth/registry.h"
#include "platform/frame_laps.h"
#include "platform/player/monotonic.h"
#include "platform/resources.h"

namespace zorvik {

void growthPass(GrowthState& growth, irr::video::IVideoDriver* videoDriver, irr::f32 clock, FrameLaps* laps) {
    irr::video::SMaterial material;
    material.setFlag(irr::video::EMF_LIGHTING, false);
    // Scene construction has loaded this picture already; the engine's cache hands back the same texture.
    material.setTexture(0, loadResourceTexture("astzeug1.JPG"));
    videoDriver->setMaterial(material);
    const auto now = [laps] { return laps ? monotonicNs() : 0; };
    const std::int64_t start = now();
    collectTurtles(growth, videoDriver);
    const std::int64_t collected = now();
    drawGrowthBatch(growth, videoDriver);
    const std::int64_t drawn = now();
    updateTurtles(growth, clock);
    if (laps)
        laps->growthNs = (collected - start) + (now() - drawn);
}

} // namespace zorvik
