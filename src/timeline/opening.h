// SPDX-License-Identifier: MIT
#pragma once

// The opening: the title lettering's cues and shrinking, the picture changes on the sky dome and the lit
// sphere, and the two motions that run on every frame while their nodes exist.

#include "timeline/cue_context.h"

namespace zorvik {

void retitleZeigt(CueContext& ctx);        // retitleBar
void unfoldTitle(CueContext& ctx);         // unfoldTitleBar: the title words in three lines
void shrinkTitle(CueContext& ctx);         // shrinkTitleBar to the shards, while the title exists
void dropTitle(CueContext& ctx);           // the lit sphere's start: title gone, second picture
void dressInThirdPicture(CueContext& ctx); // thirdPictureBar
void turnSkyDome(CueContext& ctx);         // every frame
void sinkLitSphere(CueContext& ctx);       // every frame

} // namespace zorvik
