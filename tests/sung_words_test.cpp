// SPDX-License-Identifier: MIT
#include "words.h"

#include "core/word_tables.h"
#include "timeline/schedule.h"
#include "timeline/words.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvik {
namespace {

// What the show displays at a few moments, and so what must be sung then.
TEST(SungWords, FollowTheDisplayedWord) {
    struct Case {
        int clockMs;
        const wchar_t* word; // nullptr: no word shown
    };
    const Case cases[] = {
        {63899, nullptr},             // before the gallery
        {63900, firstWordTable[0]},   // the gallery opens on the first line's first word
        {64560, firstWordTable[0]},   //
        {64561, firstWordTable[1]},   // the second word for one eighth of the 1768 ms grid
        {64782, firstWordTable[2]},   // the third for four
        {65666, firstWordTable[3]},   // the second line
        {99399, firstWordTable[0]},   // the last millisecond of the gallery, a new line just begun
        {99400, nullptr},             // the stem
        {142075, nullptr},            // the tree's billboard still says its first text
        {142076, secondWordTable[0]}, //
        {142000 + 75 + 6877, secondWordTable[15]},
        {142000 + 75 + 7100, secondWordTable[0]}, // the phrase again
        {156199, secondWordTable[15]},
        {156200, nullptr}, // the flock
    };
    const std::vector<WordSlot> slots = wordSlots();
    for (const Case& c : cases) {
        const WordSlot* sung = nullptr;
        for (const WordSlot& s : slots) {
            if (c.clockMs >= s.startMs && c.clockMs < s.startMs + s.lengthMs) {
                sung = &s;
            }
        }
        if (!c.word) {
            EXPECT_EQ(sung, nullptr) << "at " << c.clockMs;
        } else {
            ASSERT_NE(sung, nullptr) << "at " << c.clockMs;
            EXPECT_EQ(std::wstring(sung->word), std::wstring(c.word)) << "at " << c.clockMs;
        }
    }
}

// Every millisecond of both word rows and a second either side: the word sung is the word the show displays
// then, and nothing is sung while the show displays none.
TEST(SungWords, EveryMillisecondOfBothWindowsSingsTheShownWord) {
    struct Window {
        int row;
        int (*shownAt)(int);
        const wchar_t* const* table;
    };
    const Window windows[] = {{rowOf(showGalleryWords), galleryWordIndex, firstWordTable},
                              {rowOf(showTreeWords), treeWordIndex, secondWordTable}};
    const std::vector<WordSlot> slots = wordSlots();
    for (const Window& w : windows) {
        const ClockSpan span = rowClocks(w.row);
        std::size_t next = 0;
        for (int c = span.first - 1000; c < span.end + 1000; ++c) {
            while (next < slots.size() && slots[next].startMs + slots[next].lengthMs <= c)
                ++next;
            const bool inSlot = next < slots.size() && slots[next].startMs <= c;
            if (!span.contains(c)) {
                ASSERT_FALSE(inSlot) << "row " << w.row << " sings at " << c << " outside its window";
                continue;
            }
            ASSERT_TRUE(inSlot) << "row " << w.row << " sings nothing at " << c;
            ASSERT_EQ(std::wstring(slots[next].word), std::wstring(w.table[w.shownAt(c)])) << "at " << c;
        }
    }
}

TEST(SungWords, OneSlotPerDisplayedWordNeverOverlapping) {
    const std::vector<WordSlot> slots = wordSlots();
    ASSERT_FALSE(slots.empty());
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_GE(slots[i].startMs, slots[i - 1].startMs + slots[i - 1].lengthMs) << "slot " << i;
    }
    // The tree phrase is sung twice, sixteen words each time.
    int treeSlots = 0;
    for (const WordSlot& s : slots) {
        treeSlots += s.startMs > 142000;
    }
    EXPECT_EQ(treeSlots, 32);
}

} // namespace
} // namespace zorvik
