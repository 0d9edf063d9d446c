// SPDX-License-Identifier: MIT
#pragma once

// Everything one run of the show changes, apart from the engine's own objects and what the cues keep in
// their context: made fresh by the show's start for every run (a new round of a loop, every test), so that
// a run never inherits another's values and nothing needs a reset list kept by hand. The engine handles are
// the separate set in platform/globals.h.

#include "growth/growth_state.h"
#include "platform/demo_random.h"
#include "platform/globals.h"

namespace zorvik {

struct ShowState {
    ShowState() = default;
    ShowState(const ShowState&) = delete;
    ShowState& operator=(const ShowState&) = delete;

    // The run's random sequence (randomState), seeded as the show always is.
    DemoRandom random{showSeed};

    // Numbers the textured panels' meshes ("test40", "test41", ...); never goes back during a run.
    int panelCounter = firstPanelNumber;

    // The registry (turtles), sidx, the growth flag, focusPoint, quadBuffer and the marker ball mesh.
    GrowthState growth{random};
};

} // namespace zorvik
