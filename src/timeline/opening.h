// SPDX-License-Identifier: MIT
#pragma once

// The opening: the title lettering's cues and shrinking, the picture changes on the sky dome and the lit
// sphere, and the two motions that run on every frame while their nodes exist.

#include "timeline/cue_context.h"

namespace zorvik {

void retitleZeigt(CueContext& ctx);        // bar 2
void unfoldTitle(CueContext& ctx);         // bar 4: the title words in three lines
void shrinkTitle(CueContext& ctx);         // bars 6 to 12, while the title exists
void dropTitle(CueContext& ctx);           // bar 8: title gone, second picture
void dressInThirdPicture(CueContext& ctx); // bar 10
void turnSkyDome(CueContext& ctx);         // every frame
void sinkLitSphere(CueContext& ctx);       // every frame

} // namespace zorvik
