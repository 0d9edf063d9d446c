// SPDX-License-Identifier: MIT
#pragma once

// When the words of the two word scenes are due: the show displays them by these functions and the
// soundtrack sings them by the same ones, over the same windows.

#include "core/schedule_bounds.h"
#include "core/show_time.h"

namespace zorvik {

// The clocks each word scene shows its words at: the schedule's word rows run by these bounds.
struct WordWindow {
    Bound start;
    Bound end;
    constexpr ClockSpan clocks() const { return clocksBetween(start, end); }
};

// The gallery walk, and the tree from just after its words bar + 75 ms.
constexpr WordWindow galleryWords{from(partStart(Part::gallery)), before(partEnd(Part::gallery))};
constexpr WordWindow treeWords{after(treeWordsBar, 75), before(partEnd(Part::tree))};

// The entry of the first word table due at clock c (0 to 11). The grid is the word bar of eight steps of
// bar / 8 in integer division (1768 ms, not 1775) and runs 250 ms behind the clock; in each word bar the
// line's three words show for three, one and four eighths.
int galleryWordIndex(int clock);

// The eighth of the four-bar phrase (0 to 31) due at clock c; phrases begin 75 ms after the tree's words bar
// and every four bars from there.
// Unlike the gallery grid, these eighths are exact fractions of the bar.
int phraseEighth(int clock);

// The entry of the second word table due at clock c.
int treeWordIndex(int clock);

} // namespace zorvik
