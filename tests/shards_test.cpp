// SPDX-License-Identifier: MIT
#include "platform/demo_random.h"
#include "platform/globals.h"
#include "support/case_names.h"
#include "support/show_scene.h"

#include <gtest/gtest.h>

namespace zorvik::testing {
namespace {

using irr::f32;
using irr::core::vector3df;

using ShardsTest = ShowSceneTest;

TEST_F(ShardsTest, ShardSphereTakesTheLitSpheresPlaceAndLook) {
    runFrames(0, 12 * bar, 20); // the lit sphere comes down to about -30 meanwhile
    const vector3df litPlace = scene.litSphere->getPosition();
    scene.litSphere->setRotation(vector3df(10, 20, 30));
    stepAt(12 * bar + 1);

    const ShardState& shards = state().shards;
    ASSERT_NE(shards.node, nullptr);
    EXPECT_TRUE(inScene(shards.node));
    EXPECT_EQ(shards.node->getMesh(), shards.mesh);
    EXPECT_EQ(shards.node->getPosition(), litPlace);
    EXPECT_EQ(shards.node->getRotation(), vector3df(10, 20, 30));
    const irr::video::SMaterial& look = shards.node->getMaterial(0);
    EXPECT_EQ(look.getTexture(0), scene.pictures.thirdSky);
    EXPECT_EQ(look.getTexture(1), scene.litSphere->getMaterial(0).getTexture(1));
    EXPECT_EQ(look.MaterialType, scene.litSphere->getMaterial(0).MaterialType);
    EXPECT_FALSE(look.Lighting);
    EXPECT_EQ(shards.node->getAnimators().getSize(), 1u);
    EXPECT_EQ(*shards.node->getAnimators().begin(), scene.rotationAnimator);
    EXPECT_EQ(scene.litSphere->getPosition(), vector3df(5000, 0, 5000));

    stepAt(12 * bar + 2, 1); // it keeps sinking out of sight
    EXPECT_LT(scene.litSphere->getPosition().Y, 0.0f);
}

TEST_F(ShardsTest, OneDirectionPerTriangleFromThreeDrawsInTheOrderZYX) {
    // The room has drawn since start-up seeded; from here on, the draws are the shards' alone.
    showState.random = DemoRandom(showSeed);
    stepAt(12 * bar + 1);
    const ShardState& shards = state().shards;
    ASSERT_EQ(shards.vertexCount, 6144u); // 32 x 32 sphere, every triangle on vertices of its own
    ASSERT_EQ(shards.directions.size(), shards.vertexCount / 3);

    const int next = showState.random.next();
    DemoRandom fresh;
    for (const vector3df& d : shards.directions) {
        const f32 z = fresh.next() / 32767.0f - 0.5f;
        const f32 y = fresh.next() / 32767.0f - 0.5f;
        const f32 x = fresh.next() / 32767.0f - 0.5f;
        ASSERT_NEAR(d.Z, z, 1e-6f);
        ASSERT_NEAR(d.Y, y, 1e-6f);
        ASSERT_NEAR(d.X, x, 1e-6f);
    }
    EXPECT_EQ(fresh.next(), next); // no draw taken beyond the directions
}

// Displacement of every piece from rest at a clock, in units of its direction.
struct Displacement {
    int clock;
    f32 factor;
    f32 tolerance;
};

void PrintTo(const Displacement& c, std::ostream* out) {
    *out << "at " << c.clock << " ms, " << c.factor << " of the direction within " << c.tolerance;
}

class ShardsDisplacementTest : public ShowSceneTest, public ::testing::WithParamInterface<Displacement> {};

TEST_P(ShardsDisplacementTest, EveryVertexMovesWithItsTriangle) {
    const Displacement& c = GetParam();
    stepAt(12 * bar + 1);
    const ShardState& shards = state().shards;
    const irr::u32 changes = shards.buffer->getChangedID_Vertex();
    stepAt(c.clock);
    EXPECT_GT(shards.buffer->getChangedID_Vertex(), changes) << "buffer not marked changed";
    for (irr::u32 i = 0; i < shards.vertexCount; ++i) {
        const vector3df expected = shards.rest[i] + shards.directions[i / 3] * c.factor;
        ASSERT_TRUE(shards.vertices[i].Pos.equals(expected, c.tolerance)) << "vertex " << i;
    }
}

// 14.5 bars falls between two milliseconds; 25738 ms is half a millisecond short of it.
INSTANTIATE_TEST_SUITE_P(
    Shards, ShardsDisplacementTest,
    ::testing::Values(Displacement{13 * bar, 17.75f, 1e-4f}, Displacement{25738, 17.75f, 0.011f},
                      Displacement{15 * bar + 900, 0.0f, 0.0f}, Displacement{17 * bar, 17.75f, 1e-4f},
                      Displacement{19 * bar, 17.75f, 1e-4f}, Displacement{21 * bar, -17.75f, 1e-4f},
                      Displacement{23 * bar, -17.75f, 1e-4f}),
    ByClock());

TEST_F(ShardsTest, ShardSphereFollowsTheLitSpheresTurnUntilBarTwentyFour) {
    stepAt(12 * bar + 1);
    scene.litSphere->setRotation(vector3df(40, 0, 40));
    stepAt(20 * bar);
    EXPECT_EQ(state().shards.node->getRotation(), vector3df(40, 0, 40));
}

} // namespace
} // namespace zorvik::testing
