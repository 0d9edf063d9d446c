// SPDX-License-Identifier: MIT
#pragma once

// The piece, arranged to the show: which instrument plays what, bar by bar.

#include "part_bars.h"
#include "score.h"

namespace zorvik {

// Every section of the music lies on the part of the show it belongs to, wherever the parts put it; the
// show's own parts unless a test lays them out otherwise. Throws std::invalid_argument where a section's
// parts are out of order.
Score arrangePiece(const PartBars& parts = PartBars());

// The click track that checks the grid: one short click on every bar from 0 to the last.
Score arrangeClicks();

} // namespace zorvik
