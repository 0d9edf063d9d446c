// SPDX-License-Identifier: MIT
// How a split render cuts its video: whole seconds shared out evenly, every frame in exactly one range, the
// options of each range, and more ranges than seconds refused.

#include "frame_plan.h"
#include "split.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

constexpr int showEnd = 191700;

CaptureOptions video(int from, int to, int fps) {
    CaptureOptions o;
    o.video = "v.mp4";
    o.from = from;
    o.to = to;
    o.fps = fps;
    return o;
}

TEST(CaptureSplitPlan, RangesOfWholeSecondsCoverTheVideoOnce) {
    const struct {
        int from, to, fps, n;
        std::vector<long long> starts; // the first frame of each range, then the end
    } cases[] = {
        {0, 4000, 60, 2, {0, 120, 240}},
        {0, 5000, 60, 2, {0, 120, 300}}, // 5 seconds: 2 and 3
        {1000, 4000, 60, 3, {60, 120, 180, 240}},
        {0, 2500, 60, 2, {0, 60, 150}}, // the last second is half a second
        {10, 1990, 25, 2, {1, 26, 50}}, // from between frames: the first frame after it
        {0, -1, 60, 1, {0, 11502}},     // the whole show
    };
    for (const auto& c : cases) {
        const CaptureOptions whole = video(c.from, c.to, c.fps);
        const FrameSpan all = videoFrames(whole, showEnd);
        std::vector<long long> starts;
        std::vector<int> clocks;
        for (int k = 1; k <= c.n; ++k) {
            starts.push_back(rangeFrames(all, c.fps, k, c.n).first);
            const CaptureOptions part = rangeOptions(whole, showEnd, k, c.n);
            EXPECT_EQ(part.video, "v.mp4.range-" + std::to_string(k) + "-of-" + std::to_string(c.n) + ".ts");
            for (const PlannedFrame& frame : planFrames(part, showEnd))
                if (frame.video)
                    clocks.push_back(frame.clock);
        }
        starts.push_back(all.end);
        EXPECT_EQ(starts, c.starts) << c.from << " to " << c.to << " in " << c.n;
        std::vector<int> wholeClocks;
        for (const PlannedFrame& frame : planFrames(whole, showEnd))
            if (frame.video)
                wholeClocks.push_back(frame.clock);
        EXPECT_EQ(clocks, wholeClocks) << "the ranges' frames are the whole video's, each once";
    }
}

TEST(CaptureSplitPlan, NoMoreRangesThanSeconds) {
    CaptureOptions o = video(0, 2500, 60);
    o.parts = 3;
    EXPECT_EQ(checkSplit(o, showEnd), "");
    o.parts = 4;
    EXPECT_EQ(checkSplit(o, showEnd),
              "the video's 150 frames fill 3 seconds, too few for 4 ranges of whole seconds");
}

} // namespace
} // namespace zorvik
