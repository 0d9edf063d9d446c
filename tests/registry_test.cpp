// SPDX-License-Identifier: MIT
#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/registry.h"
#include "growth/turtle.h"
#include "platform/globals.h"
#include "support/growth_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zorvik;
using irr::core::vector3df;
using zorvik::testing::GrowthTest;
using zorvik::testing::Triangle;
using zorvik::testing::vectorsNear;

namespace {

// Records its updates and destruction; the first update of a parent appends two probes, as a spawn would.
struct Probe : Turtle {
    // The children get an append count of 0, so spawning stops after one generation. They also
    // share the parent's counter, so each destruction adds to the same number.
    Probe(vector3df at, int appendCount, int* destroyedCount)
        : Turtle(0.0f, at, vector3df(0, 1, 0), 100.0f), appendOnFirstUpdate(appendCount),
          destroyed(destroyedCount) {}
    ~Probe() override { ++*destroyed; }
    void update(GrowthState& growth, irr::f32 time) override {
        updates.push_back(time);
        // Counting the member itself down to 0 makes the append happen once, and a second update
        // of the same probe would add nothing. Entries are held by pointer, so this probe stays
        // where it is while the container grows beneath its running update.
        for (; appendOnFirstUpdate > 0; --appendOnFirstUpdate)
            growth.turtles.push_back(std::make_unique<Probe>(vector3df(0, 0, 0), 0, destroyed));
    }
    int appendOnFirstUpdate;
    int* destroyed;
    std::vector<irr::f32> updates;
};

} // namespace

using RegistryTest = GrowthTest;

// The first probe appends two more behind the second, so the pass starts with 2 entries and must
// end with 4. A pass that fixed its count at the start would leave the last two with no update
// recorded.
TEST_F(RegistryTest, EntriesAppendedDuringAPassAreUpdatedOnceInIt) {
    int destroyed = 0;
    growth.turtles.push_back(std::make_unique<Probe>(vector3df(0, 0, 0), 2, &destroyed));
    growth.turtles.push_back(std::make_unique<Probe>(vector3df(0, 0, 0), 0, &destroyed));
    updateTurtles(growth, 42.0f);
    ASSERT_EQ(growth.turtles.size(), 4u);
    // Comparing the whole list with a single 42 checks two things at once: that each entry was
    // updated exactly once, and that it was given the time of the pass.
    for (const auto& entry : growth.turtles)
        EXPECT_EQ(static_cast<Probe&>(*entry).updates, std::vector<irr::f32>{42.0f});
}

TEST_F(RegistryTest, APassLeavesTheLastEntryLeadAndItsCachedTipInFocus) {
    addTurtle(growth, Turtle(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 1000.0f));
    addBTurtle(growth, BTurtle(0.0f, vector3df(5, 0, 0), vector3df(0, 1, 0), 1000.0f));
    // Only the last entry is drawn, since the focus is taken from that one. The two entries start
    // 5 apart on x, so a focus taken from the first would show as (0, 0, 0).
    growth.turtles.back()->draw(growth, driver);
    updateTurtles(growth, 500.0f);
    // The tip the last draw cached (at elapsed 0), not the one the update has grown to since.
    EXPECT_EQ(growth.focusPoint, vector3df(5, 0, 0));
    EXPECT_FALSE(growth.turtles[0]->lead);
    EXPECT_TRUE(growth.turtles[1]->lead);

    // A third entry of another type now comes last, so lead and focus both have to move on to it
    // from the second.
    addBird(growth,
            Bird(showState.random, 500.0f, vector3df(1, 2, 3), vector3df(1, 0, 0), vector3df(0, 1, 0)));
    growth.turtles.back()->draw(growth, driver);
    updateTurtles(growth, 500.0f);
    EXPECT_TRUE(growth.turtles.back()->lead) << "whatever its type";
    // The bird was placed at (1, 2, 3), and its cached point lies 0.3 further along x. The
    // comparison allows a tolerance because 1.3 has no exact binary value.
    EXPECT_TRUE(vectorsNear(growth.focusPoint, vector3df(1.3f, 2, 3)));
}

TEST_F(RegistryTest, ClearingReleasesEveryEntryThroughItsOwnDestructorAndKeepsTheStepState) {
    int destroyed = 0;
    for (int i = 0; i < 3; ++i)
        growth.turtles.push_back(std::make_unique<Probe>(vector3df(0, 0, 0), 0, &destroyed));
    // Both values differ from zero, so a clear that reset the step state along with the entries
    // would be noticed.
    growth.sidx = 7;
    growth.focusPoint = vector3df(1, 2, 3);
    clearTurtles(growth);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(growth.sidx, 7);
    EXPECT_EQ(growth.focusPoint, vector3df(1, 2, 3));

    // The emptied registry must take new entries as before. This one is never drawn, yet the pass
    // puts the focus on its start, replacing the (1, 2, 3) that outlived the clear.
    addTurtle(growth, Turtle(0.0f, vector3df(4, 5, 6), vector3df(0, 1, 0), 1000.0f));
    ASSERT_EQ(growth.turtles.size(), 1u);
    updateTurtles(growth, 1.0f);
    EXPECT_TRUE(growth.turtles[0]->lead);
    EXPECT_EQ(growth.focusPoint, vector3df(4, 5, 6));
}

TEST_F(RegistryTest, BoundsSpanThePositionsOfAllEntries) {
    // With no entries there is no position to start from, and the result is a box of no size at
    // the origin.
    EXPECT_EQ(turtleBounds(growth), irr::core::aabbox3df(vector3df(0, 0, 0))) << "empty";

    addTurtle(growth, Turtle(0.0f, vector3df(1, -2, 3), vector3df(0, 1, 0), 1000.0f));
    EXPECT_EQ(turtleBounds(growth), irr::core::aabbox3df(vector3df(1, -2, 3))) << "one entry: degenerate";

    growth.turtles[0]->elapsed = 1000.0f; // tips do not count
    addTurtle(growth, Turtle(0.0f, vector3df(-4, 0, 2), vector3df(0, 1, 0), 1000.0f));
    // No single entry holds a corner of the expected box: x runs from -4 (second) to 1 (first), y
    // from -2 (first) to 5 (third), and z from -1 (third) to 3 (first).
    addTurtle(growth, Turtle(0.0f, vector3df(0, 5, -1), vector3df(0, 1, 0), 1000.0f));
    EXPECT_EQ(turtleBounds(growth), irr::core::aabbox3df(vector3df(-4, -2, -1), vector3df(1, 5, 3)));
}

TEST_F(RegistryTest, TheGrowthPassDrawsWithTheBranchPictureBeforeItUpdates) {
    addTurtle(growth, Turtle(100.0f, vector3df(1, 2, 3), vector3df(0, 1, 0), 1.0f));
    // The count covers the two triangles of the seed's ribbon and those of one ball. Had the
    // update run first, the new entries would have been in the registry for the draw and could
    // have raised it.
    const irr::u32 drawn = primitivesOf([&] { growthPass(growth, driver, 116.0f); });
    EXPECT_EQ(drawn, 2 + ballTriangles) << "only the seed was drawn: its children came with the update";
    EXPECT_EQ(growth.turtles.size(), 5u);
    // Drawn before the update, at elapsed 0: a collapsed ribbon at the seed's start.
    const std::vector<Triangle> drawnTriangles = batchTriangles();
    // This has to stop the test on a mismatch, because the loop below indexes the first two
    // triangles, which are the ribbon's.
    ASSERT_EQ(drawnTriangles.size(), 2 + ballTriangles);
    for (int t = 0; t < 2; ++t)
        for (const irr::video::S3DVertex& corner : drawnTriangles[t])
            EXPECT_EQ(corner.Pos, vector3df(1, 2, 3));
    // The pass loads the picture by itself: nothing in this test asks for it beforehand.
    EXPECT_NE(driver->findTexture("astzeug1.JPG"), nullptr);
    EXPECT_EQ(log.count("Could not load texture"), 0);
}
