// SPDX-License-Identifier: MIT
#pragma once

// The piece, arranged to the show: which instrument plays what, bar by bar.

#include "score.h"

namespace zorvik {

Score arrangePiece();

// The click track that checks the grid: one short click on every bar from 0 to the last.
Score arrangeClicks();

} // namespace zorvik
