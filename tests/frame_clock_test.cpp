// SPDX-License-Identifier: MIT
#include "core/frame_clock.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(FrameClock, NeverGoesBackAndMovesNothingBeforeASecondRealFrame) {
    struct Frame {
        int position;
        int clock;
        int delta;
    };
    const Frame frames[] = {
        {0, 0, 0},    // nothing played yet
        {40, 40, 0},  // first frame above 0: no previous clock to measure from
        {56, 56, 16}, //
        {51, 56, 0},  // 5 ms back: held
        {56, 56, 0},  // standing still
        {90, 90, 34}, //
        {1000, 1000, 910},
    };
    FrameClock frameClock;
    for (const Frame& f : frames) {
        frameClock.advance(f.position);
        EXPECT_EQ(frameClock.clock, f.clock) << "position " << f.position;
        EXPECT_EQ(frameClock.delta, f.delta) << "position " << f.position;
    }
}

TEST(FrameClock, TheShowEndsTheEndMarginBeforeItsTrack) {
    const struct {
        std::uint32_t position, length;
        bool over;
    } cases[] = {
        {191'668, 191'869, false},
        {191'669, 191'869, true},
        {191'900, 191'869, true},
        {0, 200, true},
        {2829, 3030, false},
        {2830, 3030, true},
        // A track cut shorter than the margin (78 ms: three frames) is over as soon as it has started.
        {0, 78, true},
        {78, 78, true},
        {1, 199, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trackOver(c.position, c.length), c.over) << c.position << " of " << c.length;
}

} // namespace
} // namespace zorvik
