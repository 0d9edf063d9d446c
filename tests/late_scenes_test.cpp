// SPDX-License-Identifier: MIT
#include "core/show_time.h"
#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "growth/turtle.h"
#include "platform/globals.h"
#include "support/show_scene.h"
#include "timeline/late_scenes.h"
#include "timeline/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zorvik::testing {
namespace {

constexpr int flockBar = partStart(Part::flock);

using irr::f32;
using irr::core::vector3df;
using irr::scene::ISceneNode;

class LateScenesTest : public ShowSceneTest {
  protected:
    irr::scene::ICameraSceneNode* camera() const { return state().scene.camera; }

    std::vector<ISceneNode*> nodesOfType(irr::scene::ESCENE_NODE_TYPE type) const {
        irr::core::array<ISceneNode*> found;
        smgr->getSceneNodesFromType(type, found);
        return std::vector<ISceneNode*>(found.pointer(), found.pointer() + found.size());
    }

    // The scene's one panel showing that picture, or null.
    ISceneNode* panelWith(irr::video::ITexture* picture) const {
        ISceneNode* panel = nullptr;
        for (ISceneNode* node : nodesOfType(irr::scene::ESNT_ANIMATED_MESH))
            if (node->getMaterial(0).getTexture(0) == picture) {
                EXPECT_EQ(panel, nullptr) << "two panels with the same picture";
                panel = node;
            }
        return panel;
    }

    // A reset leaves the new camera alone as the scene's camera, and it is the active one.
    void expectOnlyCamera() const {
        EXPECT_EQ(nodesOfType(irr::scene::ESNT_CAMERA), std::vector<ISceneNode*>{camera()});
        EXPECT_EQ(smgr->getActiveCamera(), camera());
        EXPECT_EQ(camera()->getUpVector(), vector3df(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(camera()->getAspectRatio(), aspectRatio);
    }
};

TEST_F(LateScenesTest, GalleryWalkClearsTheSceneAndStandsInTheRoom) {
    stepAt(partStart(Part::gallery) * bar - 1);
    const Held oldCamera(camera()), plane(state().planes.swinging);
    ISceneNode* room = state().scene.roomNode;
    ASSERT_EQ(room->getReferenceCount(), 1);

    stepAt(partStart(Part::gallery) * bar);
    EXPECT_FALSE(inScene(oldCamera.get()));
    EXPECT_FALSE(inScene(plane.get()));
    EXPECT_EQ(state().planes.swinging, nullptr);
    expectOnlyCamera();
    EXPECT_EQ(camera()->getPosition(), vector3df(-100.0f / 3, 0.0f, -10.0f));
    EXPECT_EQ(camera()->getTarget(), vector3df(0.0f, 0.0f, 100000.0f));
    EXPECT_FALSE(camera()->getTargetAndRotationBinding());

    // The scene graph alone holds the room now, so the next reset releases it.
    EXPECT_EQ(room->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(room->getReferenceCount(), 1);
    EXPECT_EQ(state().scene.roomNode, nullptr);

    // The camera walks along +x at 2 units per second of music.
    runFrames(partStart(Part::gallery) * bar, partStart(Part::gallery) * bar + 1000, 10);
    EXPECT_NEAR(camera()->getPosition().X, -100.0f / 3 + 2.0f, 1e-4f);
}

TEST_F(LateScenesTest, StemSceneRidesBehindTheTipWithItsLight) {
    const Held room(state().scene.roomNode);
    stepAt(partStart(Part::stem) * bar - 1);
    ASSERT_TRUE(inScene(room.get()));
    const Held words(state().scene.title.first);

    stepAt(partStart(Part::stem) * bar);
    EXPECT_FALSE(inScene(room.get()));
    EXPECT_FALSE(inScene(words.get()));
    EXPECT_EQ(state().scene.title.first, nullptr);
    expectOnlyCamera();

    ASSERT_TRUE(growth.growthFlag);
    ASSERT_EQ(growth.turtles.size(), 1u);
    EXPECT_EQ(growth.turtles[0]->pos, vector3df(0.0f, -10.0f, 20.0f));
    EXPECT_EQ(growth.turtles[0]->dir, vector3df(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(growth.sidx, 1);

    ISceneNode* backdrop = panelWith(scene.pictures.backdrop);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getPosition(), vector3df(0.0f, 0.0f, 21.0f));
    EXPECT_EQ(backdrop->getRotation(), vector3df(90.0f, 180.0f, 180.0f));

    // The window ran on the cue's frame, with the focus point the growth has not moved yet.
    irr::scene::ILightSceneNode* light = state().late.cameraLight;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(camera()->getPosition(), vector3df(0.0f, 0.0f, -1.5f));
    EXPECT_EQ(camera()->getTarget(), vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(light->getLightData().DiffuseColor.toSColor(), irr::video::SColor(255, 255, 255, 255));
    EXPECT_EQ(light->getRadius(), 100.0f);

    growth.focusPoint = vector3df(1.0f, 2.0f, 3.0f);
    stepAt(partStart(Part::stem) * bar + 16, 16);
    EXPECT_EQ(camera()->getPosition(), vector3df(1.0f, 2.0f, 1.5f));
    EXPECT_EQ(camera()->getTarget(), growth.focusPoint);
    EXPECT_EQ(light->getPosition(), camera()->getPosition());
    EXPECT_EQ(light->getRotation(), camera()->getRotation());
}

TEST_F(LateScenesTest, TreeSceneCirclesTheGrowthFromItsFirstFrame) {
    stepAt(partStart(Part::tree) * bar - 1);
    const Held backdrop(panelWith(scene.pictures.backdrop));
    const Held light(state().late.cameraLight);
    const int sidxOfTheStem = growth.sidx;

    stepAt(partStart(Part::tree) * bar);
    EXPECT_FALSE(inScene(backdrop.get()));
    EXPECT_FALSE(inScene(light.get()));
    EXPECT_EQ(state().late.cameraLight, nullptr);
    expectOnlyCamera();

    ASSERT_EQ(growth.turtles.size(), 1u);
    EXPECT_NE(dynamic_cast<BTurtle*>(growth.turtles[0].get()), nullptr);
    EXPECT_EQ(growth.turtles[0]->pos, vector3df(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(growth.sidx, sidxOfTheStem);

    // Made at (0, 5, -5) and put on its circle in the same frame: 127.8 radians.
    EXPECT_EQ(camera()->getPosition(),
              vector3df(static_cast<f32>(5 * std::sin(127.8)), 5.0f, static_cast<f32>(5 * std::cos(127.8))));
    EXPECT_EQ(camera()->getTarget(), vector3df(0.0f, 5.0f, 0.0f));

    // A quarter turn later (pi / 2 seconds) the camera is a quarter round, still 5 from the axis.
    stepAt(partStart(Part::tree) * bar + 1571, 1571);
    const vector3df p = camera()->getPosition();
    EXPECT_NEAR(p.X, 5 * std::sin(129.371), 1e-4);
    EXPECT_NEAR(p.Z, 5 * std::cos(129.371), 1e-4);
}

TEST_F(LateScenesTest, OnBarEightyEightTheFlockComesButTheCameraWaitsAFrame) {
    stepAt(flockBar * bar - 1);
    const Held words(state().scene.title.first);
    irr::scene::ICameraSceneNode* treeCamera = camera();

    const RowsRun run = stepAt(flockBar * bar);
    EXPECT_TRUE(run.contains(rowOf(openFlockScene)));
    EXPECT_FALSE(run.contains(rowOf(followFlock)));
    EXPECT_EQ(camera(), treeCamera); // no reset
    EXPECT_TRUE(inScene(words.get()));
    EXPECT_EQ(camera()->getPosition(), vector3df(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(camera()->getTarget(), vector3df(0.0f, 5.0f, 0.0f));

    ASSERT_EQ(growth.turtles.size(), static_cast<std::size_t>(flockSize));
    for (const auto& entry : growth.turtles)
        ASSERT_NE(dynamic_cast<Bird*>(entry.get()), nullptr);

    ISceneNode* floor = panelWith(scene.pictures.sky);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getPosition(), vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(floor->getRotation(), vector3df(0.0f, 0.0f, 0.0f));

    // From the next frame on the camera follows the birds.
    stepAt(flockBar * bar + 16, 16);
    const vector3df centre = turtleBounds(growth).getCenter();
    EXPECT_EQ(camera()->getPosition(), centre + vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera()->getTarget(), centre);
}

// The flock camera stands before the flock cue: on the first frame past bar 88 it looks at the tree, and
// the cue then only moves the camera. What is drawn is (0, 0, -5) looking at the tree's middle.
TEST_F(LateScenesTest, TheFirstFramePastBarEightyEightLooksAtTheTreeBeforeTheBirdsReplaceIt) {
    stepAt(flockBar * bar - 1);
    addBTurtle(growth, BTurtle(0.0f, vector3df(4.0f, 12.0f, -2.0f), vector3df(0.0f, 1.0f, 0.0f), 1.0f));
    const vector3df treeCentre = turtleBounds(growth).getCenter();

    const RowsRun run = stepAt(flockBar * bar + 1);
    EXPECT_TRUE(run.contains(rowOf(followFlock)));
    EXPECT_TRUE(run.contains(rowOf(openFlockScene)));
    EXPECT_EQ(camera()->getTarget(), treeCentre);
    EXPECT_EQ(camera()->getPosition(), vector3df(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(growth.turtles.size(), static_cast<std::size_t>(flockSize));
}

} // namespace
} // namespace zorvik::testing
