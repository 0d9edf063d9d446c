// SPDX-License-Identifier: MIT
#pragma once

// Words in time with the voice, twice: on the gallery walk (bars 36 to 56) one word at a time floating
// ahead of and above the walking camera, and in the tree scene (75 ms after bar 80 to bar 88) right in
// front of the circling camera. Both billboards live in the title node's handle.

#include "core/word_timing.h"
#include "timeline/cue_context.h"

namespace zorvik {

void addGalleryWords(CueContext& ctx);  // bar 36, into the scene the cue has just cleared
void showGalleryWords(CueContext& ctx); // bars 36 to 56; the camera walks on along the wall here too
void addTreeWords(CueContext& ctx);     // bar 80 + 75 ms
void showTreeWords(CueContext& ctx);    // from just after bar 80 + 75 ms to bar 88

} // namespace zorvik
