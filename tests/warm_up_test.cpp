// SPDX-License-Identifier: MIT
// The renderer's warm-up before the music: every mesh and material of the built show drawn once, and
// nothing of the show's state touched (the random sequence above all: the cut-outs and every later draw
// depend on it).

#include "platform/demo_random.h"
#include "platform/globals.h"
#include "scene/construction.h"
#include "scene/warm_up.h"
#include "support/scene_resources.h"

#include <gtest/gtest.h>

using namespace zorvik;
using zorvik::testing::NullSceneTest;

namespace {

class WarmUp : public NullSceneTest {};

irr::u32 trianglesUnder(irr::scene::ISceneNode* node) {
    irr::u32 count = 0;
    if (node->getType() == irr::scene::ESNT_ANIMATED_MESH) {
        const irr::scene::IMesh* mesh = static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->getMesh();
        for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
            count += mesh->getMeshBuffer(i)->getIndexCount() / 3;
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        count += trianglesUnder(child);
    return count;
}

} // namespace

TEST_F(WarmUp, DrawsTheDetachedRoomAndAllElseWithoutADrawOrAMove) {
    const SceneObjects scene = buildScene(smgr, driver, guienv, showState.random, showState.panelCounter);
    const irr::core::vector3df sphereTurn = scene.litSphere->getRotation();
    const irr::core::rect<irr::s32> viewport = driver->getViewPort();
    const irr::core::matrix4 view = driver->getTransform(irr::video::ETS_VIEW);

    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    irr::scene::ISceneNode* const roots[] = {smgr->getRootSceneNode(), scene.roomNode};
    warmUpRenderer(driver, roots, 2);
    driver->endScene();
    // Every triangle of the room and the sphere at least, counted over all frames so far (this one alone).
    EXPECT_GE(driver->getPrimitiveCountDrawn(2),
              trianglesUnder(scene.roomNode) + trianglesUnder(scene.litSphere));

    EXPECT_EQ(scene.roomNode->getParent(), nullptr) << "the room waits, detached, for the gallery";
    EXPECT_EQ(scene.litSphere->getRotation(), sphereTurn) << "no animator ran";
    EXPECT_EQ(driver->getViewPort(), viewport);
    EXPECT_EQ(driver->getTransform(irr::video::ETS_VIEW), view);
    // Construction makes the first 300 draws; the warm-up none.
    const int next = showState.random.next();
    DemoRandom fresh;
    for (int i = 0; i < 300; ++i)
        fresh.next();
    EXPECT_EQ(next, fresh.next());
}
