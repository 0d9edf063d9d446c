// SPDX-License-Identifier: MIT
#include "platform/demo_random.h"

#include <gtest/gtest.h>

using namespace zorvik;

// Uses the default seed. A change to the seed or to the generator's arithmetic shows up in these
// draws.
TEST(DemoRandom, SeededAsTheShowTheFirstDrawsAreFixed) {
    DemoRandom random;
    EXPECT_EQ(random.next(), 365);
    EXPECT_EQ(random.next(), 1216);
    EXPECT_EQ(random.next(), 5415);
}

TEST(DemoRandom, DrawsStayWithinFifteenBitsAndReachBothEnds) {
    DemoRandom random(1);
    // Each starts at the opposite end, so only real draws can bring them to 0 and demoRandMax.
    int lowest = demoRandMax, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = random.next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, demoRandMax);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, demoRandMax);
}
