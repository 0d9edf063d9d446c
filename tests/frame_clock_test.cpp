#include "runtime/frame_clock.h"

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

} // namespace
} // namespace zorvik
