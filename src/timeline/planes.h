// SPDX-License-Identifier: MIT
#pragma once

// The picture planes of bars 24 to 36: a huge tiled plane that swings away, a single picture that steps
// towards the camera and spins in pulses, and another tiled plane that swings away.

#include "timeline/cue_context.h"

namespace zorvik {

void raiseFirstPlane(CueContext& ctx);  // bar 24: the opening leaves, "hp1" comes
void raiseSecondPlane(CueContext& ctx); // bar 28: "hp2" replaces it
void raiseThirdPlane(CueContext& ctx);  // bar 32: "hp3" in the swinging handle
void stepAndSpinPlane(CueContext& ctx); // bars 28 to 32

// Both swing windows move the plane in the swinging handle; startBars is where the window opens.
void swingPlane(CueContext& ctx, int startBars);
template <int startBars> void swingPlaneFrom(CueContext& ctx) {
    swingPlane(ctx, startBars);
}

} // namespace zorvik
