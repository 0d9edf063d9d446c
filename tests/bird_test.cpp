// SPDX-License-Identifier: MIT
#include "growth/bird.h"
#include "growth/growth_batch.h"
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

const vector3df up(0, 1, 0);

// Heading along +X, up +Y: its side vector up x dir is -Z.
Bird& addBirdAt(GrowthState& growth, const vector3df& pos, float time = 0.0f) {
    addBird(growth, Bird(growth.random, time, pos, vector3df(1, 0, 0), up));
    return static_cast<Bird&>(*growth.turtles.back());
}

// The heading after one steering step from dir toward target, seen from pos.
vector3df steered(vector3df dir, const vector3df& pos, const vector3df& target) {
    return (dir + (target - pos).normalize() * 0.01f).normalize();
}

} // namespace

using BirdTest = GrowthTest;

TEST_F(BirdTest, TheFlockTakesFiveDrawsPerBirdInTheOrderZYXPhaseSpeed) {
    addTurtle(growth, Turtle(0.0f, vector3df(0, 0, 0), up, 1.0f));
    releaseFlock(growth, 170000.0f);
    ASSERT_EQ(growth.turtles.size(), static_cast<std::size_t>(flockSize)) << "the registry is emptied first";

    DrawSequence draws;
    for (const auto& entry : growth.turtles) {
        const auto* bird = dynamic_cast<const Bird*>(entry.get());
        ASSERT_NE(bird, nullptr);
        const float z = static_cast<float>(draws.next() * 10 / 32767.0 - 5);
        const float y = static_cast<float>(draws.next() * 10 / 32767.0);
        const float x = static_cast<float>(draws.next() * 10 / 32767.0 - 5);
        const float phase = static_cast<float>(draws.next() * 500 / 32767.0);
        const float speed = static_cast<float>(draws.next() * 0.0002 / 32767 + 0.001);
        EXPECT_EQ(bird->pos, vector3df(x, y, z));
        EXPECT_EQ(bird->phase, phase);
        EXPECT_EQ(bird->flySpeed, speed);
        EXPECT_EQ(bird->dir, vector3df(1, 0, 0));
        EXPECT_EQ(bird->up, up);
        EXPECT_EQ(bird->lastTime, 170000.0f);
    }
    EXPECT_EQ(showState.random.next(), draws.next());
}

TEST_F(BirdTest, ABirdSteersBesideItsNearestNeighbourOnTheSideItsWorldXGives) {
    // The bird at the origin stands still (flySpeed 0) unless a case moves it; neighbours head along +X, so
    // their side vector s is -Z and the offset (0, 0.1, -1.5) is added to every target.
    struct Case {
        const char* name;
        vector3df first, second; // registry: first, the bird, second
        float flySpeed;
        vector3df target;
    } cases[] = {
        {"equal distances: the earlier entry wins", {0, 0, 2}, {0, 0, -2}, 0.0f, {0, 0.1f, -0.5f}},
        {"equal distances, other order", {0, 0, -2}, {0, 0, 2}, 0.0f, {0, 0.1f, -4.5f}},
        {"neighbour on +X: target on its -s side", {0.5f, 0, 2}, {0, 0, 9}, 0.0f, {0.5f, 0.1f, 1.5f}},
        {"neighbour on -X: target on its +s side", {-0.5f, 0, 2}, {0, 0, 9}, 0.0f, {-0.5f, 0.1f, -0.5f}},
        // The bird moves 0.1 along +X first and so has exactly the neighbour's X when sides are chosen.
        {"same X after the move counts as the -X side", {0.1f, 0, 2}, {0, 0, 9}, 0.001f, {0.1f, 0.1f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTurtles(growth);
        addBirdAt(growth, c.first);
        Bird& bird = addBirdAt(growth, vector3df(0, 0, 0));
        addBirdAt(growth, c.second);
        bird.flySpeed = c.flySpeed;
        bird.update(growth, 100.0f);
        const vector3df moved(c.flySpeed * 100.0f, 0, 0);
        EXPECT_TRUE(vectorsNear(bird.pos, moved));
        EXPECT_TRUE(vectorsNear(bird.dir, steered(vector3df(1, 0, 0), moved, c.target), 1e-6f));
    }
}

TEST_F(BirdTest, TheTurnPerUpdateDoesNotDependOnTheFrameTime) {
    // Standing still, so only the time since the last update differs between the two runs.
    for (float dt : {10.0f, 1000.0f}) {
        SCOPED_TRACE(dt);
        clearTurtles(growth);
        addBirdAt(growth, vector3df(0, 3, 0));
        Bird& bird = addBirdAt(growth, vector3df(0, 0, 0));
        bird.flySpeed = 0.0f;
        bird.update(growth, dt);
        EXPECT_EQ(bird.dir, steered(vector3df(1, 0, 0), vector3df(0, 0, 0), vector3df(0, 3.1f, -2.5f)));
    }
}

TEST_F(BirdTest, TheWingsStandLevelUntilTheFirstUpdateAndThenFollowTheBeat) {
    Bird& bird = addBirdAt(growth, vector3df(0, 0, 0), 2000.0f);
    addBirdAt(growth, vector3df(5, 0, 0), 2000.0f);
    EXPECT_EQ(bird.wing, 0.0f);
    bird.update(growth, 2345.0f);
    EXPECT_FLOAT_EQ(bird.wing, static_cast<float>(std::sin((2345.0f + bird.phase) / 100.0)));
    EXPECT_EQ(bird.lastTime, 2345.0f);
}

TEST_F(BirdTest, ALoneBirdFliesStraight) {
    Bird& bird = addBirdAt(growth, vector3df(0, 0, 0));
    bird.flySpeed = 0.001f;
    bird.update(growth, 500.0f);
    EXPECT_TRUE(vectorsNear(bird.pos, vector3df(0.5f, 0, 0)));
    EXPECT_EQ(bird.dir, vector3df(1, 0, 0));
}

TEST_F(BirdTest, DrawingNormalizesTheHeadingAndPlacesTheHeadAndBothWings) {
    // With up +Y the first wing points along +Z, the second along -Z, each raised by the beat: 45 degrees at
    // full beat for a unit heading. The side vectors come from the heading before draw normalizes it, so a
    // longer heading weighs the beat more.
    const float r = 0.70710678f;
    struct Case {
        vector3df dir;
        float wing;
        vector3df secondWing;
    } cases[] = {
        {{1, 0, 0}, 0.0f, {0, 0, -1}},
        {{1, 0, 0}, 1.0f, {0, r, -r}},
        {{1, 0, 0}, -1.0f, {0, -r, -r}},
        {{4, 0, 0}, 1.0f, vector3df(0, 16, -4) / std::sqrt(272.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dir.X << " " << c.wing);
        Bird bird(showState.random, 0.0f, vector3df(1, 2, 3), c.dir, up);
        bird.wing = c.wing;
        clearGrowthBatch(growth);
        bird.draw(growth, driver);
        EXPECT_EQ(bird.dir, vector3df(1, 0, 0));
        const vector3df tip(1.3f, 2, 3);
        EXPECT_TRUE(vectorsNear(bird.tip, tip));

        // The first wing mirrors the second across the body's vertical plane.
        const vector3df firstWing(c.secondWing.X, c.secondWing.Y, -c.secondWing.Z);
        std::vector<Triangle> expected;
        for (const vector3df& wing : {firstWing, c.secondWing}) {
            const vector3df span = wing * 0.4f;
            const vector3df corners[4] = {bird.pos, tip, tip + span, bird.pos + span};
            const std::vector<Triangle> quad =
                quadTriangles(corners, up, irr::video::SColor(100, 255, 0, 0), true);
            expected.insert(expected.end(), quad.begin(), quad.end());
        }
        const std::vector<Triangle> ball = placedBall(tip, 0.015f);
        expected.insert(expected.end(), ball.begin(), ball.end());
        EXPECT_TRUE(trianglesMatch(batchTriangles(), expected));
    }
}

} // namespace zorvik::testing
