// SPDX-License-Identifier: MIT
#pragma once

// The four late scenes: the gallery walk, the growing stem, the branching tree and the flock. Each of the
// first three opens on an empty scene with a camera of its own; the flock moves into the tree scene's.

#include "timeline/cue_context.h"

namespace zorvik {

void openGalleryWalk(CueContext& ctx); // bar 36: the words, a camera by the wall, the room back in the scene
void openStemScene(CueContext& ctx);   // bar 56: camera and its light, the stem seed, the backdrop
void followStem(CueContext& ctx);      // bars 56 to 72: the camera rides just behind the stem's tip
void openTreeScene(CueContext& ctx);   // bar 72: the tree seed and its camera
void circleTree(CueContext& ctx);      // bars 72 to 88
void followFlock(CueContext& ctx);     // after bar 88, to the end: just behind the middle of the registry
void openFlockScene(CueContext& ctx);  // bar 88: the birds replace the tree; the floor

} // namespace zorvik
