// SPDX-License-Identifier: MIT
#pragma once

// The cue schedule: 32 rows of one-shot cues, windows and every-frame motions, evaluated top to bottom once
// per frame against the music clock. A one-shot cue fires while the cue counter is below its gate (1, 11,
// 21, ... down the table's 13 cues) and adds 10 when it does, so every cue fires exactly once and in table
// order, however far one frame jumps.

#include "core/schedule_bounds.h"
#include "timeline/cue_context.h"

#include <cstdint>
#include <vector>

namespace zorvik {

// What a row does. Rows are found by what they do, never by their number, which an inserted row changes.
using Action = void (*)(CueContext&);

// The row that runs this action, the nth of them (from 0) where several do; throws std::out_of_range for
// none.
int rowOf(Action action, int nth = 0);

// The rows of the one-shot cues, in table order: the order they fire in.
std::vector<int> cueRows();

// Throws std::out_of_range for a row the table does not hold.
ClockSpan rowClocks(int row);

// Which rows acted in one evaluation (rows are numbered from 1, in table order).
class RowsRun {
  public:
    void add(int row) { bits |= std::uint64_t{1} << row; }
    bool contains(int row) const { return (bits >> row) & 1u; }
    std::vector<int> list() const;

  private:
    std::uint64_t bits = 0;
};

// One evaluation of the whole table with this frame's clock and frame delta (already in ctx).
RowsRun runSchedule(CueContext& ctx, int& cueCounter);

} // namespace zorvik
