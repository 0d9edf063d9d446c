// SPDX-License-Identifier: MIT
// Which frames a capture draws: the frame-rate grid, the frames of stills between grid frames, the range
// of the video, moments the show does not have, and how a split render cuts its video into ranges.

#include "frame_plan.h"
#include "split.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

constexpr int showEnd = 191700;

CaptureOptions video(int from, int to, int fps = 60) {
    CaptureOptions o;
    o.video = "v.mp4";
    o.from = from;
    o.to = to;
    o.fps = fps;
    return o;
}

std::vector<int> clocksOf(const std::vector<PlannedFrame>& plan, bool PlannedFrame::*flag = nullptr) {
    std::vector<int> clocks;
    for (const PlannedFrame& f : plan)
        if (!flag || f.*flag)
            clocks.push_back(f.clock);
    return clocks;
}

TEST(FramePlan, TwoSecondsAtSixtyAreOneHundredAndTwentyFrames) {
    const std::vector<PlannedFrame> plan = planFrames(video(0, 2000), showEnd);
    ASSERT_EQ(plan.size(), 120u);
    EXPECT_EQ(plan[1].clock, 16);
    EXPECT_EQ(plan[2].clock, 33);
    EXPECT_EQ(plan[3].clock, 50);
    EXPECT_EQ(plan.back().clock, 1983);
    EXPECT_EQ(clocksOf(plan, &PlannedFrame::video).size(), 120u);
    EXPECT_TRUE(clocksOf(plan, &PlannedFrame::still).empty());
}

TEST(FramePlan, ARangeIsReplayedFromZeroAndEndsWithItsLastFrame) {
    const std::vector<PlannedFrame> plan = planFrames(video(1000, 1100), showEnd);
    EXPECT_EQ(clocksOf(plan, &PlannedFrame::video), (std::vector<int>{1000, 1016, 1033, 1050, 1066, 1083}));
    EXPECT_EQ(plan.front().clock, 0);
    EXPECT_EQ(plan.back().clock, 1083);
    EXPECT_EQ(plan.size(), 66u);
}

TEST(FramePlan, TheScreeningReadsEveryFrameOfItsRangeAndNoOther) {
    CaptureOptions o;
    o.screening = true;
    o.from = 1000;
    o.to = 1100;
    o.fps = 30;
    const std::vector<PlannedFrame> plan = planFrames(o, showEnd);
    EXPECT_EQ(clocksOf(plan, &PlannedFrame::screened), (std::vector<int>{1000, 1033, 1066}));
    EXPECT_TRUE(clocksOf(plan, &PlannedFrame::video).empty());
    EXPECT_EQ(plan.front().clock, 0);
    EXPECT_EQ(checkMoments(o, 1050), "--to 1100: the show ends at 1050 ms");
}

TEST(FramePlan, StillsAreDrawnAtTheirExactMoment) {
    CaptureOptions o;
    o.stills = {3540, 3549, 3550, 3551};
    const std::vector<PlannedFrame> plan = planFrames(o, showEnd);
    EXPECT_EQ(clocksOf(plan, &PlannedFrame::still), o.stills);
    // 3550 is the grid frame 213; the other three come between grid frames or after the last one needed.
    EXPECT_EQ(plan.size(), 214u + 3u);
    const std::vector<int> clocks = clocksOf(plan);
    EXPECT_TRUE(std::is_sorted(clocks.begin(), clocks.end()));
    EXPECT_EQ(std::adjacent_find(clocks.begin(), clocks.end()), clocks.end()) << "no clock drawn twice";
    EXPECT_EQ(std::vector<int>(clocks.end() - 5, clocks.end()),
              (std::vector<int>{3533, 3540, 3549, 3550, 3551}));
}

TEST(FramePlan, StillsBeyondTheVideoLengthenTheReplay) {
    CaptureOptions o = video(0, 100);
    o.stills = {50, 500};
    const std::vector<PlannedFrame> plan = planFrames(o, showEnd);
    EXPECT_EQ(clocksOf(plan, &PlannedFrame::video).size(), 6u);
    EXPECT_EQ(plan.back().clock, 500);
    EXPECT_TRUE(plan.back().still);
    EXPECT_FALSE(plan.back().video);
}

TEST(FramePlan, TheVideoRunsToTheEndOfTheShowByDefault) {
    const std::vector<PlannedFrame> plan = planFrames(video(0, -1, 1000), 5000);
    EXPECT_EQ(plan.size(), 5000u);
    EXPECT_EQ(plan.back().clock, 4999);
}

TEST(FramePlan, MomentsTheShowDoesNotHave) {
    CaptureOptions lastStill;
    lastStill.stills = {showEnd - 1};
    CaptureOptions pastEnd;
    pastEnd.stills = {5, showEnd};
    const struct {
        CaptureOptions options;
        const char* error; // "" when the moments fit
    } cases[] = {
        {lastStill, ""},
        {pastEnd, "--at 191700: the show ends at 191700 ms"},
        {video(0, showEnd), ""},
        {video(0, showEnd + 1), "--to 191701: the show ends at 191700 ms"},
        {video(showEnd, -1), "--from 191700: the show ends"},
        {video(10, 12), "--from 10 --to 12 holds no frame at 60 fps"},
        {video(10, 17), ""}, // the grid frame at 16
    };
    for (const auto& c : cases) {
        const std::string error = checkMoments(c.options, showEnd);
        if (*c.error == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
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
