// SPDX-License-Identifier: MIT
// Which frames a capture draws: the frame-rate grid, the frames of stills between grid frames, the range
// of the video, and moments the show does not have.

#include "frame_plan.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

// Builds CaptureOptions by hand, passes them to planFrames with the length of the show, and checks
// the clocks and flags of the frames that come back. Clocks are milliseconds, and grid frame n
// falls at n * 1000 / fps, rounded down. clocksOf reduces a plan to a list of clocks, so one
// comparison covers both which frames are marked and their order. Moments that do not fit the show
// are put to checkMoments, which answers with an error text.
constexpr int showEnd = 191700;

// The range is half open: a frame at from belongs to it, one at to does not. A to of -1 stands for
// the end of the show.
CaptureOptions video(int from, int to, int fps = 60) {
    CaptureOptions o;
    o.video = "v.mp4";
    o.from = from;
    o.to = to;
    o.fps = fps;
    return o;
}

// The member pointer picks the flag to filter by; null keeps every frame, in plan order.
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
    // Grid frames 0 to 65: 60 replayed ones without the video flag, then the 6 of the range. Frame
    // 66 falls at 1100 and is left out.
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
    // Sorting has to hold first: adjacent_find only sees duplicates that stand side by side.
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
    // Frames at 0, 16, 33, 50, 66 and 83; the one at 50 is also a still.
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
    // The last moment a still can have. showEnd itself is refused for a still but accepted as to,
    // which is exclusive.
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
        // An empty text is found in any string, so the search below would let every error pass for
        // a case that must fit.
        if (*c.error == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace zorvik
