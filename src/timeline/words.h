// SPDX-License-Identifier: MIT
#pragma once

// Words in time with the voice, twice: on the gallery walk (bars 36 to 56) one word at a time floating
// ahead of and above the walking camera, and in the tree scene (75 ms after bar 80 to bar 88) right in
// front of the circling camera. Both billboards live in the title node's handle.

#include "timeline/cue_context.h"

namespace zorvik {

// The entry of the first word table due at clock c (0 to 11). The grid is the word bar of eight steps of
// bar / 8 in integer division (1768 ms, not 1775) and runs 250 ms behind the clock; in each word bar the
// line's three words show for three, one and four eighths.
int galleryWordIndex(int clock);

// The eighth of the four-bar phrase (0 to 31) due at clock c; phrases begin 75 ms after bars 80 and 84.
// Unlike the gallery grid, these eighths are exact fractions of the bar.
int phraseEighth(int clock);

// The entry of the second word table due at clock c.
int treeWordIndex(int clock);

void addGalleryWords(CueContext& ctx);  // bar 36, into the scene the cue has just cleared
void showGalleryWords(CueContext& ctx); // bars 36 to 56; the camera walks on along the wall here too
void addTreeWords(CueContext& ctx);     // bar 80 + 75 ms
void showTreeWords(CueContext& ctx);    // from just after bar 80 + 75 ms to bar 88

} // namespace zorvik
