// SPDX-License-Identifier: MIT
#pragma once

// Words in time with the voice, twice: on the gallery walk, one word at a time floating ahead of and above
// the walking camera, and in the tree scene (from 75 ms after treeWordsBar to the flock) right in front of
// the circling camera. Both billboards live in the title node's handle.

#include "core/word_timing.h"
#include "timeline/cue_context.h"

namespace zorvik {

void addGalleryWords(CueContext& ctx);  // the gallery's start, into the scene the cue has just cleared
void showGalleryWords(CueContext& ctx); // through the gallery; the camera walks on along the wall here too
void addTreeWords(CueContext& ctx);     // treeWordsBar + 75 ms
void showTreeWords(CueContext& ctx);    // from just after treeWordsBar + 75 ms to the flock

} // namespace zorvik
