// SPDX-License-Identifier: MIT
#include "growth/growth_batch.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "growth/turtle.h"
#include "platform/demo_random.h"
#include "platform/globals.h"
#include "support/growth_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zorvik::testing {
namespace {

// The direction a stem child takes from a parent heading along dir, for one draw of the generator.
vector3df stemChildDir(const vector3df& dir, int draw, bool last) {
    // Maps a draw of 0 to 32767 onto a full turn, in radians. Draw 0 gives the sideways vector (0,
    // 1, 0), so a parent heading along (0, 1, 0) gets a child that goes straight on.
    const double a = draw * 360.0 / 32767.0 * degToRad;
    vector3df d = dir + vector3df(static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)), 0.0f);
    // The lean toward -Z is added before normalizing, so it changes the heading but not the unit
    // length.
    if (last)
        d.Z -= 0.1f;
    return d.normalize();
}

// The expected output for one sprouting: the index four times over with no separator, so 5 gives
// "sidx:5sidx:5sidx:5sidx:5".
std::string repeatedTrace(int value) {
    std::string one = "sidx:" + std::to_string(value);
    return one + one + one + one;
}

} // namespace

using TurtleTest = GrowthTest;

TEST_F(TurtleTest, ALeadSproutsFourChildrenAtItsUnclampedTip) {
    addTurtle(growth, Turtle(1000.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 500.0f));
    growth.sidx = 5;
    // Replays the show generator's numbers from the same point, so the expected headings can be
    // computed from the very draws the children used.
    DrawSequence draws;

    ::testing::internal::CaptureStdout();
    updateTurtles(growth, 1520.0f); // 20 ms past the end
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), repeatedTrace(5));

    ASSERT_EQ(growth.turtles.size(), 5u);
    // The tip as it stands in the completing frame: 0.5 units * 520 / 500.
    const vector3df start(0.0f, 0.52f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Turtle& child = *growth.turtles[1 + i];
        EXPECT_TRUE(vectorsNear(child.pos, start));
        // The draws are taken in child order, so child i must have used draw i; only the last one
        // leans.
        EXPECT_TRUE(vectorsNear(child.dir, stemChildDir(vector3df(0, 1, 0), draws.next(), i == 3)));
        EXPECT_EQ(child.duration, 887.5f);
        // Children start at the time of the frame that completed the parent, 1520, not at the
        // parent's nominal end of 1500.
        EXPECT_EQ(child.startTime, 1520.0f);
        EXPECT_EQ(child.elapsed, 0.0f);
        EXPECT_FALSE(child.spawned);
        EXPECT_EQ(child.lead, i == 3);
    }
    EXPECT_EQ(showState.random.next(), draws.next()) << "one draw per child";
    // The trace shows 5 and the index ends at 6: it is printed before it moves on, and moves once
    // for all four children.
    EXPECT_EQ(growth.sidx, 6);
    EXPECT_TRUE(growth.turtles[0]->spawned);
    // Held at the duration once complete, although the children were placed from the full 520 ms.
    EXPECT_EQ(growth.turtles[0]->elapsed, 500.0f);
    // The newest child has not been drawn: its cached tip is its start point.
    EXPECT_TRUE(vectorsNear(growth.focusPoint, start));
}

TEST_F(TurtleTest, OnlyTheFourthChildCarriesTheStemOn) {
    addTurtle(growth, Turtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 100.0f));
    ::testing::internal::CaptureStdout();
    updateTurtles(growth, 100.0f);
    const int sidxAfterFirst = growth.sidx;
    // Skips the four draws of the first sprouting, so that the next four belong to the second.
    DrawSequence draws;
    for (int i = 0; i < 4; ++i)
        draws.next();

    // Exactly the children's full duration after their start, so all four complete in this one
    // update.
    updateTurtles(growth, 100.0f + 887.5f);
    const std::string trace = ::testing::internal::GetCapturedStdout();

    // Children 0-2 completed too, but only marked the last entry and appended nothing.
    ASSERT_EQ(growth.turtles.size(), 9u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(growth.turtles[i]->spawned);
        EXPECT_FALSE(growth.turtles[i]->lead);
    }
    EXPECT_TRUE(growth.turtles[4]->lead);
    // One step for the lead's sprouting; the three twigs that completed with it do not move the
    // index.
    EXPECT_EQ(growth.sidx, sidxAfterFirst + 1);
    EXPECT_EQ(trace, repeatedTrace(0) + repeatedTrace(1));
    for (int i = 0; i < 4; ++i)
        draws.next();
    EXPECT_EQ(showState.random.next(), draws.next()) << "four draws for the one lead, none for the twigs";
}

TEST_F(TurtleTest, ChildDurationsFollowTheStepTableAndTheIndexWraps) {
    struct Case {
        int sidx;
        float childDuration;
        // The duration belongs to the index before the step, and nextSidx is the index after it.
        // The steps run from 0 to 32, so 32 goes back to 0. The durations are exact in binary
        // floating point, which allows comparing them with EXPECT_EQ.
        int nextSidx;
    } cases[] = {{0, 887.5f, 1},     {16, 887.5f, 17},    {17, 2884.375f, 18}, {18, 221.875f, 19},
                 {20, 221.875f, 21}, {25, 2884.375f, 26}, {32, 887.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sidx);
        // Without this the turtles of the previous case would still be there and the count of five
        // would not hold.
        clearTurtles(growth);
        growth.sidx = c.sidx;
        addTurtle(growth, Turtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 10.0f));
        ::testing::internal::CaptureStdout();
        updateTurtles(growth, 10.0f);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), repeatedTrace(c.sidx));
        ASSERT_EQ(growth.turtles.size(), 5u);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(growth.turtles[i]->duration, c.childDuration);
        EXPECT_EQ(growth.sidx, c.nextSidx);
    }
}

TEST_F(TurtleTest, ACompleteSegmentNeverSpawnsAgain) {
    addTurtle(growth, Turtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 10.0f));
    ::testing::internal::CaptureStdout();
    updateTurtles(growth, 10.0f);
    growth.turtles.resize(1); // keep the parent alone and last, so it would sprout again if it could
    const int sidxAfter = growth.sidx;
    DrawSequence draws;
    for (int i = 0; i < 4; ++i)
        draws.next();
    // The first call repeats the frame time of the completion, and the later ones lie far past it;
    // none may print, draw or append.
    for (float t : {10.0f, 50.0f, 5000.0f})
        updateTurtles(growth, t);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), repeatedTrace(0));
    EXPECT_EQ(growth.turtles.size(), 1u);
    EXPECT_EQ(growth.turtles[0]->elapsed, 10.0f);
    EXPECT_EQ(growth.sidx, sidxAfter);
    EXPECT_EQ(showState.random.next(), draws.next());
}

TEST_F(TurtleTest, TheSeedSproutsAtTheFirstFrameAfterIt) {
    plantStem(growth, 1000.0f);
    EXPECT_TRUE(growth.growthFlag);
    EXPECT_EQ(growth.sidx, 1);
    ASSERT_EQ(growth.turtles.size(), 1u);
    // The seed lasts a single millisecond, so it is complete at whichever later frame comes first.
    EXPECT_EQ(growth.turtles[0]->duration, 1.0f);

    ::testing::internal::CaptureStdout();
    // No time has passed since the seed's start, so elapsed is 0, short of its duration of 1.
    updateTurtles(growth, 1000.0f); // the cue's own frame: not grown yet
    EXPECT_EQ(growth.turtles.size(), 1u);
    updateTurtles(growth, 1016.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), repeatedTrace(1));
    ASSERT_EQ(growth.turtles.size(), 5u);
    // 0.001 units per ms for 16 ms, though the seed is only 0.001 long.
    EXPECT_TRUE(vectorsNear(growth.turtles[4]->pos, vector3df(0.0f, -10.0f + 0.016f, 20.0f)));
}

// Ribbon geometry: corners pos -/+ half and ep -/+ half, where half = (axis x (0, 0, 1)) * w.
TEST_F(TurtleTest, DrawsARibbonAlongTheGrowthAndABallAtTheTip) {
    const irr::video::SColor red(100, 255, 0, 0), white(100, 255, 255, 255);
    struct Case {
        const char* name;
        vector3df pos, dir;
        float duration, elapsed;
        bool lead;
        // Where the growth has got to, and the vector from the ribbon's middle line to its edge.
        // For growth along +Y the cross product (0, 1, 0) x (0, 0, 1) is (1, 0, 0), so a width of
        // 0.05 gives a half of (0.05, 0, 0).
        vector3df ep, half;
        irr::video::SColor color;
    } cases[] = {
        {"growing upward", {1, 2, 3}, {0, 1, 0}, 1000, 500, false, {1, 2.5f, 3}, {0.05f, 0, 0}, red},
        {"lead is wider and white", {1, 2, 3}, {0, 1, 0}, 1000, 500, true, {1, 2.5f, 3}, {0.1f, 0, 0}, white},
        {"along +X turns the width to -Y",
         {0, 0, 0},
         {1, 0, 0},
         1000,
         1000,
         false,
         {1, 0, 0},
         {0, -0.05f, 0},
         red},
        {"not grown yet collapses", {1, 2, 3}, {0, 1, 0}, 1000, 0, false, {1, 2, 3}, {0, 0, 0}, red},
        {"shorter than 0.001 keeps its tiny axis",
         {0, 0, 0},
         {0, 1, 0},
         1,
         0.5f,
         false,
         {0, 0.0005f, 0},
         {0.0005f * 0.05f, 0, 0},
         red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turtle t(0.0f, c.pos, c.dir, c.duration);
        // Set by hand in place of updateTurtles, so draw alone is tested: at 0.001 units per ms,
        // 500 ms from y = 2 reaches 2.5.
        t.elapsed = c.elapsed;
        t.lead = c.lead;
        // The batch collects triangles across draws, so it is emptied to leave just this turtle's.
        clearGrowthBatch(growth);
        t.draw(growth, driver);
        // Drawing also stores the tip in the turtle.
        EXPECT_TRUE(vectorsNear(t.tip, c.ep));

        // The corners go round the ribbon's outline, up one edge and back down the other; another
        // order would cross the quad over itself.
        const vector3df corners[4] = {c.pos - c.half, c.ep - c.half, c.ep + c.half, c.pos + c.half};
        std::vector<Triangle> expected = quadTriangles(corners, vector3df(0, 0, 1), c.color, false);
        // The ball has the same size in every case, for the lead as for the twigs, and is expected
        // even when the ribbon has collapsed to a point.
        const std::vector<Triangle> ball = placedBall(c.ep, 0.04f);
        expected.insert(expected.end(), ball.begin(), ball.end());
        EXPECT_TRUE(trianglesMatch(batchTriangles(), expected, 1e-6f));
    }
}

} // namespace zorvik::testing
