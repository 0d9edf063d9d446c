// SPDX-License-Identifier: MIT
#include "core/frame_clock.h"
#include "core/show_time.h"
#include "growth/bird.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "platform/globals.h"
#include "support/case_names.h"
#include "support/show_scene.h"
#include "support/whole_show.h"
#include "timeline/late_scenes.h"
#include "timeline/opening.h"
#include "timeline/planes.h"
#include "timeline/schedule.h"
#include "timeline/shards.h"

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

constexpr int thirdPlane = partStart(Part::thirdPlane);
const int turnSky = rowOf(turnSkyDome), sinkSphere = rowOf(sinkLitSphere);

// 3200 ms into the third plane: all cues up to its bar fire in the one frame, and of the windows only the
// third plane's swing still holds; the every-frame rows find their nodes gone.
INSTANTIATE_TEST_SUITE_P(
    Schedule, ScheduleFirstEvaluationTest,
    ::testing::Values(FirstEvaluation{0, {turnSky, sinkSphere}, 0},
                      FirstEvaluation{retitleBar * bar, {turnSky, sinkSphere}, 0},
                      FirstEvaluation{retitleBar * bar + 1, {rowOf(retitleZeigt), turnSky, sinkSphere}, 10},
                      FirstEvaluation{thirdPlane * bar + 3200,
                                      {rowOf(retitleZeigt), rowOf(unfoldTitle), rowOf(dropTitle),
                                       rowOf(dressInThirdPicture), rowOf(shatterSphere),
                                       rowOf(raiseFirstPlane), rowOf(raiseSecondPlane),
                                       rowOf(raiseThirdPlane), rowOf(swingPlaneFrom<thirdPlane>), turnSky,
                                       sinkSphere},
                                      80}),
    ByClock());

// Each cue at its bound: not yet on it (the opening's and the planes' cues test c > start), on it for the
// gallery's (c >= start).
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
    ::testing::Values(CueBound{rowOf(retitleZeigt), retitleBar* bar, false},
                      CueBound{rowOf(unfoldTitle), unfoldTitleBar* bar, false},
                      CueBound{rowOf(dropTitle), partStart(Part::litSphere) * bar, false},
                      CueBound{rowOf(dressInThirdPicture), thirdPictureBar* bar, false},
                      CueBound{rowOf(shatterSphere), partStart(Part::shards) * bar, false},
                      CueBound{rowOf(raiseFirstPlane), partStart(Part::firstPlane) * bar, false},
                      CueBound{rowOf(raiseSecondPlane), partStart(Part::secondPlane) * bar, false},
                      CueBound{rowOf(raiseThirdPlane), thirdPlane* bar, false},
                      CueBound{rowOf(openGalleryWalk), partStart(Part::gallery) * bar, true}),
    [](const ::testing::TestParamInfo<CueBound>& bound) { return "Row" + std::to_string(bound.param.row); });

// Which of the shards' stroke rows runs on a window bound, once the shard sphere exists; 0 for none.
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
    stepAt(shatterBars[0] * bar + 1);
    stepAt(c.clock - 1); // leaves the pieces somewhere off their rest
    const irr::video::S3DVertex* vertices = state().shards.vertices;
    const std::vector<vector3df> previous{vertices[0].Pos, vertices[1].Pos, vertices[3].Pos};

    const RowsRun run = stepAt(c.clock);
    for (int row = rowOf(moveShards<0, +1, 100>); row <= rowOf(moveShards<12, +1, 100>); ++row)
        EXPECT_EQ(run.contains(row), row == c.row) << "row " << row;
    if (c.row == 0) {
        EXPECT_EQ(vertices[0].Pos, previous[0]);
        EXPECT_EQ(vertices[1].Pos, previous[1]);
        EXPECT_EQ(vertices[3].Pos, previous[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleShardBoundTest,
                         ::testing::Values(ShardBound{shatterBars[1] * bar, 0},
                                           ShardBound{shatterBars[1] * bar + 1, rowOf(moveShards<3, -1, 50>)},
                                           ShardBound{shatterBars[2] * bar, rowOf(moveShards<3, -1, 50>)},
                                           ShardBound{shatterBars[3] * bar, rowOf(holdShardsAtRest)},
                                           ShardBound{shatterBars[4] * bar, rowOf(moveShards<4, +1, 100>)},
                                           ShardBound{shatterBars[5] * bar, 0},
                                           ShardBound{shatterBars[6] * bar, 0},
                                           ShardBound{shatterBars[7] * bar, rowOf(moveShards<12, +1, 100>)}),
                         ByClock());

// The frame loop's clock at a steady 60 fps: frame k at k * 1000 / 60 ms.
template <typename Frame> void sixtyFramesPerSecondUntil(int end, Frame frame) {
    FrameClock frameClock;
    for (int k = 0; k * 1000 / 60 < end; ++k) {
        frameClock.advance(k * 1000 / 60);
        frame(frameClock.clock, frameClock.delta);
    }
}

class ScheduleWholeShowTest : public WholeShowTest {
  protected:
    // What the opening leaves on its last frame, before the gallery's cue.
    void expectTheOpeningLeftNoHandleBehind() {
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
};

// The whole show frame by frame as the frame loop draws it, growth and flock included (an ASan build of this
// run shows any call that reaches a removed node, and any node or entry left behind). One run checks the
// opening, where every frame is drawn once more on a clock standing still (as when the player's position has
// not moved between two frames) and fires nothing twice, then the opening as it stands on its last frame
// before the gallery, and the end.
TEST_F(ScheduleWholeShowTest, AStillClockFiresNothingTwiceAndNoHandleIsLeftBehindAfterTheOpeningOrAtTheEnd) {
    constexpr int gallery = partStart(Part::gallery) * bar;
    bool openingChecked = false;
    sixtyFramesPerSecondUntil(showEnd, [&](int clock, int) {
        if (clock >= gallery && !openingChecked) {
            openingChecked = true;
            expectTheOpeningLeftNoHandleBehind();
        }
        frame(clock);
        if (clock < gallery) {
            const int counter = timeline->cueCounter();
            frame(clock);
            ASSERT_EQ(timeline->cueCounter(), counter) << "at " << clock;
        }
    });
    EXPECT_TRUE(openingChecked);
    EXPECT_EQ(timeline->cueCounter(), 10 * static_cast<int>(cueRows().size()));

    ASSERT_EQ(growth.turtles.size(), static_cast<std::size_t>(flockSize));
    for (const auto& entry : growth.turtles)
        ASSERT_NE(dynamic_cast<Bird*>(entry.get()), nullptr);

    const CueContext& s = timeline->state();
    EXPECT_TRUE(inScene(s.scene.title.first)); // the close words, still where the flock's cue left them
    EXPECT_TRUE(inScene(s.scene.camera));
    EXPECT_EQ(smgr->getActiveCamera(), s.scene.camera);
    EXPECT_EQ(s.scene.roomNode, nullptr); // handed to the scene by the gallery, released by the stem
    EXPECT_EQ(s.late.cameraLight, nullptr);
    EXPECT_EQ(s.planes.swinging, nullptr);
}

} // namespace
} // namespace zorvik::testing
