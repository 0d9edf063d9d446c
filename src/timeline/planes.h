// SPDX-License-Identifier: MIT
#pragma once

// The picture planes of the three plane parts: a huge tiled plane that swings away, a single picture that
// steps towards the camera and spins in pulses, and another tiled plane that swings away.

#include "timeline/cue_context.h"

namespace zorvik {

void raiseFirstPlane(CueContext& ctx);  // the first plane's start: the opening leaves, "hp1" comes
void raiseSecondPlane(CueContext& ctx); // the second plane's start: "hp2" replaces it
void raiseThirdPlane(CueContext& ctx);  // the third plane's start: "hp3" in the swinging handle
void stepAndSpinPlane(CueContext& ctx); // through the second plane

// Both swing windows move the plane in the swinging handle; startBars is where the window opens.
void swingPlane(CueContext& ctx, int startBars);
template <int startBars> void swingPlaneFrom(CueContext& ctx) {
    swingPlane(ctx, startBars);
}

} // namespace zorvik
