// SPDX-License-Identifier: MIT
#include "core/frame_clock.h"
#include "growth/bird.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "platform/globals.h"
#include "support/case_names.h"
#include "support/show_scene.h"
#include "support/whole_show.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvik::testing {
namespace {

using irr::core::vector3df;

// One evaluation on a timeline where nothing has fired yet.
struct FirstEvaluation {
    int clock;
    std::vector<int> rows;
    int counter;
};

void PrintTo(const FirstEvaluation& c, std::ostream* out) {
    *out << "at " << c.clock << " ms, counter " << c.counter;
}

class ScheduleFirstEvaluationTest : public ShowSceneTest,
                                    public ::testing::WithParamInterface<FirstEvaluation> {};

TEST_P(ScheduleFirstEvaluationTest, FiresEveryDueCueAndRunsTheWindowsInsideTheClock) {
    const FirstEvaluation& c = GetParam();
    EXPECT_EQ(stepAt(c.clock).list(), c.rows);
    EXPECT_EQ(timeline->cueCounter(), c.counter);
}

// 60000 ms is past bar 33: all cues up to bar 32 fire in the one frame, and of the windows only the
// third plane's swing (row 20) still holds; rows 31 and 32 find their nodes gone.
INSTANTIATE_TEST_SUITE_P(
    Schedule, ScheduleFirstEvaluationTest,
    ::testing::Values(FirstEvaluation{0, {31, 32}, 0}, FirstEvaluation{3550, {31, 32}, 0},
                      FirstEvaluation{3551, {1, 31, 32}, 10},
                      FirstEvaluation{60000, {1, 2, 4, 5, 6, 15, 17, 19, 20, 31, 32}, 80}),
    ByClock());

// Each cue at its bound: not yet on it (bars 2 to 32 test c > start), on it for bar 36 (c >= start).
struct CueBound {
    int row;
    int startMs;
    bool firesOnTheBound;
};

void PrintTo(const CueBound& c, std::ostream* out) {
    *out << "row " << c.row << " from " << c.startMs << " ms" << (c.firesOnTheBound ? ", on the bound" : "");
}

class ScheduleCueBoundTest : public ShowSceneTest, public ::testing::WithParamInterface<CueBound> {};

TEST_P(ScheduleCueBoundTest, FiresOnceOnItsExactMillisecond) {
    const CueBound& c = GetParam();
    EXPECT_FALSE(stepAt(c.startMs - 1).contains(c.row));
    const int before = timeline->cueCounter();
    EXPECT_EQ(stepAt(c.startMs).contains(c.row), c.firesOnTheBound);
    EXPECT_EQ(stepAt(c.startMs + 1).contains(c.row), !c.firesOnTheBound);
    EXPECT_EQ(timeline->cueCounter(), before + 10);
    EXPECT_FALSE(stepAt(c.startMs + 2).contains(c.row));
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, ScheduleCueBoundTest,
    ::testing::Values(CueBound{1, 3550, false}, CueBound{2, 7100, false}, CueBound{4, 14200, false},
                      CueBound{5, 17750, false}, CueBound{6, 21300, false}, CueBound{15, 42600, false},
                      CueBound{17, 49700, false}, CueBound{19, 56800, false}, CueBound{21, 63900, true}),
    [](const ::testing::TestParamInfo<CueBound>& bound) { return "Row" + std::to_string(bound.param.row); });

// Which shard row (8 to 14) runs on a window bound, once the shard sphere exists; 0 for none.
struct ShardBound {
    int clock;
    int row;
};

void PrintTo(const ShardBound& c, std::ostream* out) {
    *out << "at " << c.clock << " ms, row " << c.row;
}

class ScheduleShardBoundTest : public ShowSceneTest, public ::testing::WithParamInterface<ShardBound> {};

TEST_P(ScheduleShardBoundTest, OpenAndClosedEndsAsTabled) {
    const ShardBound& c = GetParam();
    stepAt(12 * bar + 1);
    stepAt(c.clock - 1); // leaves the pieces somewhere off their rest
    const irr::video::S3DVertex* vertices = state().shards.vertices;
    const std::vector<vector3df> previous{vertices[0].Pos, vertices[1].Pos, vertices[3].Pos};

    const RowsRun run = stepAt(c.clock);
    for (int row = 8; row <= 14; ++row)
        EXPECT_EQ(run.contains(row), row == c.row) << "row " << row;
    if (c.row == 0) {
        EXPECT_EQ(vertices[0].Pos, previous[0]);
        EXPECT_EQ(vertices[1].Pos, previous[1]);
        EXPECT_EQ(vertices[3].Pos, previous[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleShardBoundTest,
                         ::testing::Values(ShardBound{14 * bar, 0}, ShardBound{14 * bar + 1, 9},
                                           ShardBound{15 * bar, 9}, ShardBound{16 * bar, 10},
                                           ShardBound{18 * bar, 11}, ShardBound{20 * bar, 0},
                                           ShardBound{22 * bar, 0}, ShardBound{24 * bar, 14}),
                         ByClock());

using ScheduleRunTest = ShowSceneTest;

// The frame loop's clock at a steady 60 fps: frame k at k * 1000 / 60 ms.
template <typename Frame> void sixtyFramesPerSecondUntil(int end, Frame frame) {
    FrameClock frameClock;
    for (int k = 0; k * 1000 / 60 < end; ++k) {
        frameClock.advance(k * 1000 / 60);
        frame(frameClock.clock, frameClock.delta);
    }
}

TEST_F(ScheduleRunTest, AClockStandingStillFiresNothingTwice) {
    sixtyFramesPerSecondUntil(36 * bar, [&](int clock, int delta) {
        stepAt(clock, delta);
        const int counter = timeline->cueCounter();
        stepAt(clock, 0);
        ASSERT_EQ(timeline->cueCounter(), counter) << "at " << clock;
    });
    EXPECT_EQ(timeline->cueCounter(), 80);
}

using ScheduleWholeShowTest = WholeShowTest;

// The whole opening as the frame loop draws it (an ASan build of this run shows any call that reaches a
// removed node).
TEST_F(ScheduleWholeShowTest, SixtyFramesPerSecondToBarThirtySixLeavesNoHandleBehind) {
    sixtyFramesPerSecondUntil(36 * bar, [&](int clock, int) { frame(clock); });
    EXPECT_EQ(timeline->cueCounter(), 80);

    const CueContext& s = timeline->state();
    EXPECT_EQ(s.scene.title.first, nullptr);
    EXPECT_EQ(s.scene.title.second, nullptr);
    EXPECT_EQ(s.scene.title.third, nullptr);
    EXPECT_EQ(s.scene.skyDome, nullptr);
    EXPECT_EQ(s.scene.litSphere, nullptr);
    EXPECT_EQ(s.shards.node, nullptr);
    EXPECT_EQ(s.planes.stepping, nullptr);
    EXPECT_TRUE(inScene(s.planes.swinging));
    EXPECT_TRUE(inScene(s.scene.camera));
    EXPECT_EQ(s.scene.roomNode->getParent(), nullptr); // still waiting, detached, for the gallery walk
}

// The whole show frame by frame as the frame loop draws it, growth and flock included (an ASan build of this
// run shows any call that reaches a removed node, and any node or entry left behind).
TEST_F(ScheduleWholeShowTest, SixtyFramesPerSecondToTheEndLeavesTheFlockAndTheLastWords) {
    sixtyFramesPerSecondUntil(showEnd, [&](int clock, int) { frame(clock); });
    EXPECT_EQ(timeline->cueCounter(), 130);

    ASSERT_EQ(growth.turtles.size(), static_cast<std::size_t>(flockSize));
    for (const auto& entry : growth.turtles)
        ASSERT_NE(dynamic_cast<Bird*>(entry.get()), nullptr);

    const CueContext& s = timeline->state();
    EXPECT_TRUE(inScene(s.scene.title.first)); // the close words, still where bar 88 left them
    EXPECT_TRUE(inScene(s.scene.camera));
    EXPECT_EQ(smgr->getActiveCamera(), s.scene.camera);
    EXPECT_EQ(s.scene.roomNode, nullptr); // handed to the scene at bar 36, released at bar 56
    EXPECT_EQ(s.late.cameraLight, nullptr);
    EXPECT_EQ(s.planes.swinging, nullptr);
}

} // namespace
} // namespace zorvik::testing
