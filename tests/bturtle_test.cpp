// SPDX-License-Identifier: MIT
#include "growth/bturtle.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "platform/demo_random.h"
#include "platform/globals.h"
#include "support/growth_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zorvik::testing {
namespace {

// A branch child's direction from the two draws of its turns, about Z (a1) and then about X (a2).
vector3df branchChildDir(const vector3df& dir, int draw1, int draw2) {
    const double a1 = draw1 * 360.0 / 32767.0 * degToRad;
    const double a2 = draw2 * 360.0 / 32767.0 * degToRad;
    const vector3df unit(static_cast<float>(-std::sin(a1)), static_cast<float>(std::cos(a1) * std::cos(a2)),
                         static_cast<float>(std::cos(a1) * std::sin(a2)));
    return (dir + unit + vector3df(0.0f, 0.1f, 0.0f)).normalize();
}

} // namespace

using BTurtleTest = GrowthTest;

TEST_F(BTurtleTest, ASeedOfOneBarGrowsIntoAFullFourWayTreeOf341Segments) {
    plantTree(growth, 0.0f);
    EXPECT_TRUE(growth.growthFlag);
    // 60 frames a second for ten seconds; the last generation is done about 6.4 s after planting.
    for (int frame = 0; frame <= 600; ++frame)
        growthPass(growth, driver, static_cast<irr::f32>(frame * 1000 / 60));

    ASSERT_EQ(growth.turtles.size(), 341u);
    // Generations 0-3 (1 + 4 + 16 + 64 = 85 segments) sprouted; the 256 of the fifth, 0.856 long, did not.
    int complete = 0;
    for (const auto& t : growth.turtles) {
        EXPECT_NE(dynamic_cast<BTurtle*>(t.get()), nullptr);
        complete += t->spawned;
    }
    EXPECT_EQ(complete, 341);
    EXPECT_NEAR(growth.turtles.back()->length, 1.775f / (1.2f * 1.2f * 1.2f * 1.2f), 1e-5f);
    EXPECT_EQ(growth.sidx, 85 % stepCount);
}

TEST_F(BTurtleTest, ASproutingSegmentDrawsTwiceForEachOfItsFourChildren) {
    // The seed is not the last entry, so it is no lead: leads and others sprout alike.
    addBTurtle(growth, BTurtle(0.0f, vector3df(1, 2, 3), vector3df(0, 1, 0), 1500.0f));
    addBTurtle(growth, BTurtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 100000.0f));
    DrawSequence draws;

    updateTurtles(growth, 1530.0f); // 30 ms past the end
    ASSERT_EQ(growth.turtles.size(), 6u);
    EXPECT_FALSE(growth.turtles[0]->lead);
    const vector3df start(1.0f, 2.0f + 1.5f * 1530.0f / 1500.0f, 3.0f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Turtle& child = *growth.turtles[2 + i];
        const int a1 = draws.next();
        const int a2 = draws.next();
        EXPECT_TRUE(vectorsNear(child.dir, branchChildDir(vector3df(0, 1, 0), a1, a2)));
        EXPECT_TRUE(vectorsNear(child.pos, start));
        EXPECT_EQ(child.duration, static_cast<irr::f32>(1500.0 / 1.2));
        EXPECT_EQ(child.startTime, 1530.0f);
        EXPECT_NE(dynamic_cast<const BTurtle*>(&child), nullptr);
    }
    EXPECT_EQ(showState.random.next(), draws.next()) << "eight draws in all";
    EXPECT_EQ(growth.sidx, 1);
}

TEST_F(BTurtleTest, ALengthOfExactlyOneSproutsAndItsChildrenDoNot) {
    addBTurtle(growth, BTurtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 1000.0f));
    EXPECT_EQ(growth.turtles[0]->length, 1.0f);
    updateTurtles(growth, 1000.0f);
    ASSERT_EQ(growth.turtles.size(), 5u);
    EXPECT_EQ(growth.sidx, 1);
    DrawSequence draws;
    for (int i = 0; i < 8; ++i)
        draws.next();

    // The children (0.833 long) complete, mark the last entry a lead and append nothing.
    growth.turtles.back()->lead = false;
    updateTurtles(growth, 1000.0f + 834.0f);
    EXPECT_EQ(growth.turtles.size(), 5u);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(growth.turtles[i]->spawned);
    EXPECT_TRUE(growth.turtles.back()->lead);
    EXPECT_EQ(growth.sidx, 1);
    EXPECT_EQ(showState.random.next(), draws.next());
}

TEST_F(BTurtleTest, TheRibbonIsDrawnFromBothSides) {
    BTurtle t(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 1000.0f);
    t.elapsed = 1000.0f;
    t.draw(growth, driver);
    const vector3df corners[4] = {{-0.05f, 0, 0}, {-0.05f, 1, 0}, {0.05f, 1, 0}, {0.05f, 0, 0}};
    std::vector<Triangle> expected =
        quadTriangles(corners, vector3df(0, 0, 1), irr::video::SColor(100, 255, 0, 0), true);
    const std::vector<Triangle> ball = placedBall(vector3df(0, 1, 0), 0.04f);
    expected.insert(expected.end(), ball.begin(), ball.end());
    EXPECT_TRUE(trianglesMatch(batchTriangles(), expected, 1e-6f));
}

} // namespace zorvik::testing
