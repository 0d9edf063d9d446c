// SPDX-License-Identifier: MIT
#include "platform/globals.h"
#include "support/show_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zorvik::testing {
namespace {

using irr::f32;
using irr::core::vector3df;

class PlanesTest : public ShowSceneTest {
  protected:
    std::string meshName(irr::scene::IAnimatedMeshSceneNode* node) {
        return smgr->getMeshCache()->getMeshName(node->getMesh()).getPath().c_str();
    }
};

TEST_F(PlanesTest, BarTwentyFourClearsTheOpeningForTheFirstPlane) {
    stepAt(24 * bar - 1);
    // Held before the step that removes them, because the state's own handles are null afterwards
    // and the old pointers are still needed for the inScene checks.
    const Held lit(scene.litSphere), dome(scene.skyDome), shardSphere(state().shards.node);
    stepAt(24 * bar + 1);

    EXPECT_FALSE(inScene(lit.get()));
    EXPECT_FALSE(inScene(dome.get()));
    EXPECT_FALSE(inScene(shardSphere.get()));
    EXPECT_EQ(state().scene.litSphere, nullptr);
    EXPECT_EQ(state().scene.skyDome, nullptr);
    EXPECT_EQ(state().shards.node, nullptr);

    irr::scene::IAnimatedMeshSceneNode* plane = state().planes.swinging;
    ASSERT_TRUE(inScene(plane));
    EXPECT_EQ(meshName(plane), "hp1");
    EXPECT_EQ(plane->getMaterial(0).getTexture(0), scene.pictures.firstPlane);
    EXPECT_FALSE(plane->getMaterial(0).Lighting);
    // The swing ran in the same frame from rotation (0, 0, 0): straight out along -x, turned to face the
    // camera.
    EXPECT_TRUE(plane->getPosition().equals(vector3df(-90.0f / (4 * bar), -30, 0)));
    // A quarter turn takes four bars, so one time unit after bar 24 the angle is 90 / (4 * bar)
    // degrees.
    EXPECT_TRUE(plane->getRotation().equals(vector3df(180, 0, 90.0f / (4 * bar))));
}

TEST_F(PlanesTest, FirstPlaneSwingsAwayTurningAsItGoes) {
    runFrames(24 * bar, 26 * bar - 16, 16);
    // The last two frames are stepped exactly 16 apart, because the position at bar 26 is worked
    // out from the rotation this frame leaves behind.
    stepAt(26 * bar - 16, 16);
    stepAt(26 * bar, 16);
    irr::scene::IAnimatedMeshSceneNode* plane = state().planes.swinging;
    // Two of the four bars have passed, which is half of the 90 degrees.
    EXPECT_EQ(plane->getRotation(), vector3df(180, 0, 45));
    // Half-way: 45 units out along the direction of the previous frame's turn, just under 45 degrees.
    const double a = (2 * bar - 16) * 90.0 / (4 * bar) * M_PI / 180.0;
    // The distance already belongs to this frame (45), while the angle belongs to the one before,
    // 16 time units earlier. The swing is centred on (0, -30, 0), and the tolerance absorbs
    // rounding in the sine and cosine.
    EXPECT_TRUE(plane->getPosition().equals(vector3df(-45 * std::cos(a), -30 - 45 * std::sin(a), 0), 1e-3f));
}

TEST_F(PlanesTest, SecondPlaneStepsTowardsTheCameraOncePerBar) {
    stepAt(26 * bar);
    const Held first(state().planes.swinging);
    stepAt(28 * bar + 1);
    EXPECT_FALSE(inScene(first.get()));
    irr::scene::IAnimatedMeshSceneNode* plane = state().planes.stepping;
    ASSERT_TRUE(inScene(plane));
    EXPECT_EQ(meshName(plane), "hp2");
    EXPECT_EQ(plane->getMaterial(0).getTexture(0), scene.pictures.steppingPlane);
    EXPECT_EQ(plane->getPosition(), vector3df(0, -34, 0));
    EXPECT_EQ(plane->getRotation(), vector3df(180, 0, 0));
    EXPECT_EQ(state().planes.swinging, nullptr);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(),
              3u); // the camera, the opening light, this plane

    stepAt(31 * bar + 1);
    // Three bars later the plane is three units lower, from -34 to -37, although stepAt went there
    // in one call: the height follows the bar number and not the number of frames.
    EXPECT_EQ(plane->getPosition(), vector3df(0, -37, 0));
}

TEST_F(PlanesTest, SecondPlaneSpinsInPulsesOfAnEighthBar) {
    stepAt(28 * bar + 1);
    irr::scene::IAnimatedMeshSceneNode* plane = state().planes.stepping;
    const int onPulse = 221 * 230; // c mod 221 = 0
    stepAt(onPulse, 40);
    // At the start of a pulse the turn is zero whatever the frame time, here 40.
    EXPECT_EQ(plane->getRotation(), vector3df(180, 0, 0));
    stepAt(onPulse + 200, 200);
    // The turn is the phase within the pulse, 200 / 221, times the frame time of 200, divided by
    // 5: about -36.2 degrees, added to the 0 left by the previous step.
    EXPECT_NEAR(plane->getRotation().Y, -200.0 * 200 / 221 / 5, 1e-4);
}

TEST_F(PlanesTest, ThirdPlaneTakesTheSwingingHandleAtBarThirtyTwo) {
    stepAt(30 * bar);
    const Held second(state().planes.stepping);
    stepAt(32 * bar + 1);
    EXPECT_FALSE(inScene(second.get()));
    EXPECT_EQ(state().planes.stepping, nullptr);
    // The handle was null while the second plane was shown and now points to another node, so a
    // pointer kept from the first plane does not follow it.
    irr::scene::IAnimatedMeshSceneNode* plane = state().planes.swinging;
    ASSERT_TRUE(inScene(plane));
    EXPECT_EQ(meshName(plane), "hp3");
    EXPECT_EQ(plane->getMaterial(0).getTexture(0), scene.pictures.thirdPlane);
    // The swing starts afresh, so one time unit after bar 32 the plane is where the first one was
    // one unit after bar 24.
    EXPECT_TRUE(plane->getPosition().equals(vector3df(-90.0f / (4 * bar), -30, 0)));
}

} // namespace
} // namespace zorvik::testing
