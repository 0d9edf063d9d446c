// SPDX-License-Identifier: MIT
// The capture's progress line: the bar, the frame count, the rate and the time left, which the cheap replay
// up to a range or a still never makes look shorter than it is.

#include "progress.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(CaptureProgress, Lines) {
    const struct {
        ProgressCounts counts;
        const char* line;
    } cases[] = {
        {{0, 11502, 0.0, 0, 0, 0.0}, "[..........] 0/11502 frames"},
        {{0, 11502, 2.0, 0, 0, 0.0}, "[..........] 0/11502 frames"}, // no rate before the first frame
        {{1151, 11502, 46.0, 0, 0, 0.0}, "[#.........] 1151/11502 frames  25.0 fps  6:54 left"},
        {{3000, 11502, 3000.0, 0, 0, 0.0}, "[##........] 3000/11502 frames  1.0 fps  2:21:42 left"},
        {{11502, 11502, 60.0, 0, 0, 0.0}, "[##########] 11502/11502 frames  191.7 fps  0:00 left"},
        // --from 20000 at 60 fps: 1200 frames replayed in under a second before the 600 of the video.
        {{0, 600, 0.0, 540, 1200, 0.42},
         "[..........] 0/600 frames  (replaying the show up to them: 540/1200)"},
        {{0, 600, 0.0, 1200, 1200, 0.93}, "[..........] 0/600 frames"},
        {{300, 600, 95.0, 1200, 1200, 0.93}, "[#####.....] 300/600 frames  3.2 fps  1:35 left"},
        // Stills far apart: the replay still to come counts at its own pace.
        {{1, 3, 10.0, 100, 300, 1.0},
         "[###.......] 1/3 frames  (replaying the show up to them: 100/300)  0.1 fps  0:22 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Progress::line(c.counts, 10), c.line);
}

} // namespace
} // namespace zorvik
