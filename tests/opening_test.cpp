// SPDX-License-Identifier: MIT
#include "platform/globals.h"
#include "support/show_scene.h"

#include <gtest/gtest.h>

namespace zorvik::testing {
namespace {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;

using OpeningTest = ShowSceneTest;

TEST_F(OpeningTest, TitleChangesOnBarsTwoAndFour) {
    // The steps land one millisecond past the bar, since a cue has not yet fired on the bar
    // itself, as the bar 8 test below shows. The second reading must not contain ZEIGT again, and
    // the lines follow one another in it without a separator.
    stepAt(2 * bar + 1);
    EXPECT_EQ(font->takeTyped(), L"ZEIGT");

    stepAt(4 * bar + 1);
    // The two lines below are laid out as they are shown.
    EXPECT_EQ(font->takeTyped(), L"ZORVIKUNDMERANTHEA");
    EXPECT_EQ(scene.title.first->getSize(), (dimension2d<f32>(6, 1)));
    EXPECT_EQ(scene.title.first->getPosition(), vector3df(1, -37, 0));
    EXPECT_TRUE(scene.title.second->isVisible());
    EXPECT_TRUE(scene.title.third->isVisible());
    EXPECT_EQ(state().titleSize, (dimension2d<f32>(6, 1))); // not the 6 x 2 it was built with
}

TEST_F(OpeningTest, LetteringShrinksToHalfAtBarSeven) {
    // A single step straight to bar 7 must give half of the 6 x 1 seen at bar 4, so the size has
    // to follow from the position and not from frames added up.
    stepAt(7 * bar);
    for (auto* node : {scene.title.first, scene.title.second, scene.title.third})
        EXPECT_EQ(node->getSize(), (dimension2d<f32>(3, 0.5f)));
}

// The engine turns a zero size into 1 x 1; a frame exactly on bar 8 must not bring the lettering back.
TEST_F(OpeningTest, NothingOfTheLetteringShowsOnBarEight) {
    // Checked 100 ms early as well, so that lettering hidden too soon fails too.
    stepAt(8 * bar - 100);
    EXPECT_TRUE(scene.title.first->isTrulyVisible());
    stepAt(8 * bar);
    ASSERT_NE(state().scene.title.first, nullptr); // the cue comes one millisecond later
    EXPECT_FALSE(scene.title.first->isTrulyVisible());
    EXPECT_FALSE(scene.title.second->isTrulyVisible());
    EXPECT_FALSE(scene.title.third->isTrulyVisible());
}

TEST_F(OpeningTest, BarEightTakesTheTitleAwayAndChangesThePictures) {
    stepAt(7 * bar);
    // Kept from before the cue, because the checks below need the nodes themselves once the show's
    // own pointers are null.
    const Held title(scene.title.first), second(scene.title.second);
    stepAt(8 * bar + 1);
    EXPECT_FALSE(inScene(title.get()));
    EXPECT_FALSE(inScene(second.get()));
    EXPECT_EQ(state().scene.title.first, nullptr);
    EXPECT_EQ(state().scene.title.second, nullptr);
    EXPECT_EQ(state().scene.title.third, nullptr);
    EXPECT_EQ(scene.skyDome->getMaterial(0).getTexture(0), scene.pictures.secondSky);
    EXPECT_EQ(scene.litSphere->getMaterial(0).getTexture(0), scene.pictures.secondSky);

    stepAt(10 * bar + 1);
    EXPECT_EQ(scene.skyDome->getMaterial(0).getTexture(0), scene.pictures.thirdSky);
    EXPECT_EQ(scene.litSphere->getMaterial(0).getTexture(0), scene.pictures.thirdSky);
}

TEST_F(OpeningTest, DomeAndSphereMoveOnlyWithTheFrameDelta) {
    // Two frames at one position with no time between them move nothing. The 200 ms frame then
    // turns the dome by 1 degree, 0.005 a ms, and lowers the sphere by 0.8, 0.004 a ms.
    stepAt(1000, 0);
    stepAt(1000, 0);
    EXPECT_EQ(scene.skyDome->getRotation(), vector3df(0, 90, 0));
    EXPECT_EQ(scene.litSphere->getPosition(), vector3df(0, 0, 0));

    stepAt(1200, 200);
    EXPECT_EQ(scene.skyDome->getRotation(), vector3df(1, 90, 0));
    EXPECT_EQ(scene.litSphere->getPosition(), vector3df(0, -0.8f, 0));
}

TEST_F(OpeningTest, SphereComesDownToMinusThirtyInFourHundredSixtyNineFramesOfSixteen) {
    // At 0.004 a ms a frame of 16 ms is worth 0.064, so 468 frames reach -29.952 and the 469th
    // -30.016.
    runFrames(0, 468 * 16, 16);
    EXPECT_GT(scene.litSphere->getPosition().Y, -30.0f);
    stepAt(469 * 16, 16);
    const f32 y = scene.litSphere->getPosition().Y;
    EXPECT_LE(y, -30.0f);
    // The last frame may overshoot -30, but by less than its own 0.064.
    EXPECT_GT(y, -30.064f);
    runFrames(469 * 16, 600 * 16, 16);
    EXPECT_EQ(scene.litSphere->getPosition().Y, y);
}

} // namespace
} // namespace zorvik::testing
