// SPDX-License-Identifier: MIT
// The capture's progress line: the bar, the frame count, the rate and the time left.

#include "progress.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(CaptureProgress, Lines) {
    const struct {
        long done, total;
        double seconds;
        const char* line;
    } cases[] = {
        {0, 11502, 0.0, "[..........] 0/11502 frames"},
        {0, 11502, 2.0, "[..........] 0/11502 frames"}, // no rate before the first frame
        {1151, 11502, 46.0, "[#.........] 1151/11502 frames  25.0 fps  6:54 left"},
        {5751, 11502, 23.0, "[#####.....] 5751/11502 frames  250.0 fps  0:23 left"},
        {3000, 11502, 3000.0, "[##........] 3000/11502 frames  1.0 fps  2:21:42 left"},
        {11502, 11502, 60.0, "[##########] 11502/11502 frames  191.7 fps  0:00 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Progress::line(c.done, c.total, c.seconds, 10), c.line);
}

} // namespace
} // namespace zorvik
