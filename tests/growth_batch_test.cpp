// SPDX-License-Identifier: MIT
#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/growth_batch.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "growth/turtle.h"
#include "platform/globals.h"
#include "support/growth_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvik::testing {
namespace {

// Checks how growing shapes gather in one shared batch and when that batch reaches the driver.
// Entries only add quads and balls to growth.quadBuffer; a pass through drawTurtles empties the
// batch, lets the registry add to it and draws the result. Its indices are 16 bits wide, so one
// draw reaches at most the 65536 vertices of indexRange, and a shape that would go past them first
// sends off what is there. primitivesOf counts the triangles drawn during a call, while
// batchTriangles reads what the buffer still holds, so the tests can tell drawn from merely added.
const irr::u32 indexRange = 0x10000;

const vector3df squareCorners[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
const irr::video::SColor red(100, 255, 0, 0);

// Adds 4 vertices and two triangles, the unit in which the cases below count.
void batchSquare(GrowthState& growth) {
    batchQuad(growth, driver,
              QuadCorners{{squareCorners[0], squareCorners[1], squareCorners[2], squareCorners[3]}},
              vector3df(0, 0, 1), red, false);
}

} // namespace

using GrowthBatchTest = GrowthTest;

TEST_F(GrowthBatchTest, TheDrawPassDrawsWhatItsEntriesAddInRegistryOrderAndNothingBefore) {
    addTurtle(growth, Turtle(0.0f, vector3df(1, 2, 3), vector3df(0, 1, 0), 1000.0f));
    addBTurtle(growth, BTurtle(0.0f, vector3df(-1, 0, 2), vector3df(1, 0, 0), 1000.0f));
    addBird(growth, Bird(showState.random, 0.0f, vector3df(0, 4, 0), vector3df(1, 0, 0), vector3df(0, 1, 0)));
    for (auto& entry : growth.turtles)
        entry->elapsed = 500.0f;

    // Each entry is drawn alone into an emptied batch, and the results are joined in registry
    // order, the order the pass has to reproduce.
    std::vector<Triangle> expected;
    for (auto& entry : growth.turtles) {
        clearGrowthBatch(growth);
        EXPECT_EQ(primitivesOf([&] { entry->draw(growth, driver); }), 0u)
            << "an entry alone only adds to the batch";
        const std::vector<Triangle> own = batchTriangles();
        expected.insert(expected.end(), own.begin(), own.end());
    }
    // The 4 and one of the balls are the BTurtle's share, the same count per entry as in the
    // two-draw test below.
    ASSERT_EQ(expected.size(), 2 + 4 + 8 + 3 * ballTriangles);

    // The batch still holds the last entry's triangles here, so the count matches only if the pass
    // empties it first. The tolerance is zero because both sides come from the same draw code on
    // unchanged entries.
    EXPECT_EQ(primitivesOf([&] { drawTurtles(growth, driver); }), expected.size());
    EXPECT_TRUE(trianglesMatch(batchTriangles(), expected, 0.0f));
}

TEST_F(GrowthBatchTest, AnEmptyRegistryDrawsNothingNotEvenWhatWasAddedOutsideAPass) {
    Turtle stray(0.0f, vector3df(0, 0, 0), vector3df(0, 1, 0), 1000.0f);
    stray.draw(growth, driver);
    EXPECT_EQ(primitivesOf([&] { drawTurtles(growth, driver); }), 0u);
    // With no entry to add anything, the stray's shapes are gone only if the pass clears the batch
    // before it looks at the registry.
    EXPECT_EQ(growth.quadBuffer->getIndexCount(), 0u);
    EXPECT_EQ(growth.quadBuffer->getVertexCount(), 0u);
}

TEST_F(GrowthBatchTest, AFullBatchIsDrawnBeforeTheShapeThatWouldNotFit) {
    ASSERT_EQ(ballVertices % 4, 0u) << "the cases below fill the range exactly";
    const irr::u32 quadsBesideBall = (indexRange - ballVertices) / 4;
    struct Case {
        const char* name;
        irr::u32 quads;
        bool ball;
        irr::u32 drawnWhileAdding;
        irr::u32 verticesLeft;
    } cases[] = {
        {"quads filling the range", indexRange / 4, false, 0, indexRange},
        {"a quad past the range", indexRange / 4 + 1, false, indexRange / 4 * 2, 4},
        {"a ball filling the range", quadsBesideBall, true, 0, indexRange},
        {"a ball past the range", quadsBesideBall + 1, true, (quadsBesideBall + 1) * 2, ballVertices},
    };
    // For example, 16384 quads make exactly 65536 vertices and nothing is drawn; quad 16385 first
    // sends off 32768 triangles and then stands alone with its 4 vertices.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearGrowthBatch(growth);
        const irr::u32 drawn = primitivesOf([&] {
            for (irr::u32 i = 0; i < c.quads; ++i)
                batchSquare(growth);
            if (c.ball)
                batchBall(growth, driver, vector3df(2, 3, 4), 0.5f);
        });
        EXPECT_EQ(drawn, c.drawnWhileAdding);
        ASSERT_EQ(growth.quadBuffer->getVertexCount(), c.verticesLeft);

        // What is left starts afresh at vertex 0 and ends with the last shape added.
        const std::vector<Triangle> last = c.ball
                                               ? placedBall(vector3df(2, 3, 4), 0.5f)
                                               : quadTriangles(squareCorners, vector3df(0, 0, 1), red, false);
        const std::vector<Triangle> left = batchTriangles();
        // Keeps the iterator arithmetic below inside the vector.
        ASSERT_GE(left.size(), last.size());
        EXPECT_TRUE(trianglesMatch(std::vector<Triangle>(left.end() - last.size(), left.end()), last));
    }
    EXPECT_EQ(log.count("Too many vertices"), 0);
}

TEST_F(GrowthBatchTest, ARegistryBeyondOneIndexRangeIsDrawnWhole) {
    const irr::u32 entries = 2000;
    for (irr::u32 i = 0; i < entries; ++i)
        addBTurtle(growth, BTurtle(0.0f, vector3df(0.01f * i, 0, 0), vector3df(0, 1, 0), 1000.0f));
    const irr::u32 allVertices = entries * (4 + ballVertices);
    ASSERT_GT(allVertices, indexRange);
    // With a single split, all vertices minus those left in the buffer are the first draw's.
    ASSERT_LE(allVertices, 2 * indexRange) << "two draws";

    EXPECT_EQ(primitivesOf([&] { drawTurtles(growth, driver); }), entries * (4 + ballTriangles));
    // The batch holds what the second draw took.
    const irr::u32 firstDraw = allVertices - growth.quadBuffer->getVertexCount();
    EXPECT_LE(firstDraw, indexRange);
    // The split falls between shapes, not entries, so the room left unused is always smaller than
    // one ball.
    EXPECT_GT(firstDraw, indexRange - ballVertices)
        << "the first draw takes shapes until the next does not fit";
    EXPECT_EQ(log.count("Too many vertices"), 0);
}

TEST_F(GrowthBatchTest, LaterPassesNoLargerThanTheLargestKeepTheBatchStorage) {
    releaseFlock(growth, 170000.0f);
    irr::f32 clock = 170000.0f;
    growthPass(growth, driver, clock);
    const irr::video::S3DVertex* vertices = growth.quadBuffer->Vertices.const_pointer();
    const irr::u16* indices = growth.quadBuffer->Indices.const_pointer();
    const irr::u32 vertexRoom = growth.quadBuffer->Vertices.allocated_size();
    const irr::u32 indexRoom = growth.quadBuffer->Indices.allocated_size();

    // The list is evaluated once, before the loop, so the half is half of the full flock whatever
    // the resizes do.
    for (std::size_t size :
         {growth.turtles.size(), growth.turtles.size(), growth.turtles.size() / 2, std::size_t{0}}) {
        SCOPED_TRACE(size);
        growth.turtles.resize(size);
        growthPass(growth, driver, clock += 16.0f);
        EXPECT_EQ(growth.quadBuffer->Vertices.const_pointer(), vertices);
        EXPECT_EQ(growth.quadBuffer->Indices.const_pointer(), indices);
        // Freed memory can come back at the same address, so the capacity is compared as well as
        // the pointer. The empty pass matters too: Irrlicht's array clear() gives its memory back,
        // while set_used(0) keeps it.
        EXPECT_EQ(growth.quadBuffer->Vertices.allocated_size(), vertexRoom);
        EXPECT_EQ(growth.quadBuffer->Indices.allocated_size(), indexRoom);
    }
}

} // namespace zorvik::testing
