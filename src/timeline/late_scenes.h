// SPDX-License-Identifier: MIT
#pragma once

// The four late scenes: the gallery walk, the growing stem, the branching tree and the flock. Each of the
// first three opens on an empty scene with a camera of its own; the flock moves into the tree scene's.

#include "timeline/cue_context.h"

namespace zorvik {

void openGalleryWalk(CueContext& ctx); // the gallery's start: the words, a wall camera, the room back
void openStemScene(CueContext& ctx);   // the stem's start: camera and its light, the stem seed, the backdrop
void followStem(CueContext& ctx);      // through the stem: the camera rides just behind the stem's tip
void openTreeScene(CueContext& ctx);   // the tree's start: the tree seed and its camera
void circleTree(CueContext& ctx);      // through the tree
void followFlock(CueContext& ctx);     // after the flock's start: just behind the middle of the registry
void openFlockScene(CueContext& ctx);  // the flock's start: the birds replace the tree; the floor

} // namespace zorvik
