// SPDX-License-Identifier: MIT
// The gallery room: detached room node, surfaces, pictures, the hundred cut-outs and their random draws.

#include "platform/demo_random.h"
#include "platform/globals.h"
#include "scene/room.h"
#include "support/scene_resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zorvik;
using irr::core::vector3df;
using zorvik::testing::NullSceneTest;

namespace {

// Builds the room once per test through buildRoom and checks the node tree it returns: order,
// placement, textures, triangle counts and use of random numbers. The fixture flattens that tree
// into one list, so the tests reach a panel by index: surfaces from 0, pictures from 3, cut-outs
// from 16 to 115. The room starts without a parent and stays alive through the fixture's
// reference; only the drawing test attaches it to the scene. The draws buildRoom takes advance the
// shared showState.random, which the last test reads on from.
constexpr int surfaceCount = 3;
constexpr int pictureCount = 13;
constexpr int cutoutCount = 100;

class Room : public NullSceneTest {
  protected:
    void SetUp() override {
        NullSceneTest::SetUp();
        for (int k = 0; k < 10; ++k)
            gallery.push_back(driver->addTexture(irr::core::dimension2d<irr::u32>(2, 2),
                                                 ("gallery" + std::to_string(k)).c_str()));
        // showState.random must still stand at its seed here, or the cut-outs land elsewhere than
        // the last test expects.
        room = buildRoom(smgr, gallery.data(), static_cast<int>(gallery.size()), showState.random,
                         showState.panelCounter);
        // The opaque panels hang in one group, drawn pictures first; the cut-outs follow it in the room.
        std::vector<irr::scene::ISceneNode*> inRoom;
        for (irr::scene::ISceneNode* child : room->getChildren())
            inRoom.push_back(child);
        opaque = inRoom.front();
        std::vector<irr::scene::ISceneNode*> inGroup;
        for (irr::scene::ISceneNode* child : opaque->getChildren())
            inGroup.push_back(child);
        // The surfaces are the group's last three children, so group indices 13 to 15 become
        // panels 0 to 2 and the pictures move up behind them. With another child count neither is
        // added, and the size assertion in the first test reports it.
        if (inGroup.size() == surfaceCount + pictureCount) {
            panels.assign(inGroup.end() - surfaceCount, inGroup.end());
            panels.insert(panels.end(), inGroup.begin(), inGroup.end() - surfaceCount);
        }
        panels.insert(panels.end(), inRoom.begin() + 1, inRoom.end());
    }

    // Gives back the fixture's own reference. Where a test attached the room, the root node holds
    // a second one from addChild, so this drop does not yet delete it.
    void TearDown() override {
        room->drop();
        NullSceneTest::TearDown();
    }

    static std::string textureName(irr::scene::ISceneNode* node) {
        const irr::video::ITexture* texture = node->getMaterial(0).getTexture(0);
        return texture ? texture->getName().getPath().c_str() : "(none)";
    }

    // The driver registers a frame's primitive count in endScene, so the count must be read after
    // it.
    irr::u32 primitivesDrawnFromAfar() {
        driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        smgr->drawAll();
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    }

    std::vector<irr::video::ITexture*> gallery;
    irr::scene::ISceneNode* room = nullptr;
    irr::scene::ISceneNode* opaque = nullptr;
    // Wall, ceiling, floor, the pictures, the cut-outs, in the order they were built.
    std::vector<irr::scene::ISceneNode*> panels;
};

// Compares axis by axis, so a failure names the coordinate that is off.
void expectNear(const vector3df& actual, const vector3df& expected, irr::f32 tolerance) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

} // namespace

TEST_F(Room, StaysOutOfTheSceneUntilAttachedThenDrawsAllItsPanels) {
    ASSERT_EQ(panels.size(), std::size_t{surfaceCount + pictureCount + cutoutCount});
    EXPECT_EQ(room->getParent(), nullptr);
    // Only the extra reference keeps the detached room alive.
    EXPECT_EQ(room->getReferenceCount(), 1);

    // A camera that sees the whole room.
    smgr->addCameraSceneNode(nullptr, vector3df(0.0f, 0.0f, -150.0f), vector3df(0.0f, 0.0f, -10.0f));
    const irr::u32 before = primitivesDrawnFromAfar();
    EXPECT_EQ(before, 0u);
    smgr->getRootSceneNode()->addChild(room);
    // Two triangles per opaque panel, and each cut-out's outline.
    irr::u32 cutoutTriangles = 0;
    for (int n = 0; n < cutoutCount; ++n) {
        // The cast is unchecked: it relies on the cut-outs being animated mesh nodes, and so on
        // the panel order set up by the fixture.
        auto* cutout =
            static_cast<irr::scene::IAnimatedMeshSceneNode*>(panels[surfaceCount + pictureCount + n]);
        cutoutTriangles += cutout->getMesh()->getMeshBuffer(0)->getIndexCount() / 3;
    }
    // Without this, cut-outs with empty outlines would still satisfy the sum below, which would
    // then be just the 32 triangles of the 16 opaque panels.
    EXPECT_GT(cutoutTriangles, 0u);
    EXPECT_EQ(primitivesDrawnFromAfar() - before, 2u * (surfaceCount + pictureCount) + cutoutTriangles);
}

TEST_F(Room, WallCeilingAndFloorComeFirst) {
    // The numbers make the surfaces meet: the wall, 10 high around y = 0, reaches from -5 to 5,
    // where floor and ceiling lie, and these, 20 deep around z = -10, end at the wall's z = 0.
    struct Expected {
        const char* texture;
        vector3df position;
        vector3df rotation;
        vector3df extent; // of the panel's mesh, before the node turns it
    } expected[surfaceCount] = {
        {"tapete.jpg", {0, 0, 0}, {90, 180, 0}, {100, 0, 10}},
        {"boden.jpg", {0, 5, -10}, {180, 180, 0}, {100, 0, 20}},
        {"boden.jpg", {0, -5, -10}, {0, 0, 0}, {100, 0, 20}},
    };
    for (int s = 0; s < surfaceCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(textureName(panels[s]), expected[s].texture);
        EXPECT_EQ(panels[s]->getPosition(), expected[s].position);
        EXPECT_EQ(panels[s]->getRotation(), expected[s].rotation);
        expectNear(panels[s]->getBoundingBox().getExtent(), expected[s].extent, 1e-5f);
    }
    // Floor and ceiling show the one "boden.jpg" texture.
    EXPECT_EQ(panels[1]->getMaterial(0).getTexture(0), panels[2]->getMaterial(0).getTexture(0));
}

TEST_F(Room, ThirteenPicturesHangAlongTheWallTakingTheGalleryInTurn) {
    for (int k = 0; k < pictureCount; ++k) {
        SCOPED_TRACE(k);
        irr::scene::ISceneNode* picture = panels[surfaceCount + k];
        // Ten textures serve thirteen pictures, so pictures 10 to 12 show textures 0 to 2 again.
        EXPECT_EQ(picture->getMaterial(0).getTexture(0), gallery[k % 10]);
        // Pictures 6 wide at steps of 8 leave gaps of 2; the last, k = 12, is centred at x = 46
        // and ends at 49, inside the wall's edge at 50. The 0.01 keeps them in front of the wall
        // rather than in its plane.
        expectNear(picture->getPosition(), vector3df(-50.0f + 8.0f * k, 0.0f, -0.01f), 1e-5f);
        EXPECT_EQ(picture->getRotation(), vector3df(90, 180, 180));
        expectNear(picture->getBoundingBox().getExtent(), vector3df(6, 0, 8), 1e-5f);
    }
}

TEST_F(Room, CutoutsStandOnTheFloorWhereTheFirstThreeHundredDrawsPutThem) {
    irr::scene::ISceneNode* first = panels[surfaceCount + pictureCount];
    // Draws 365, 1216 and 5415.
    EXPECT_EQ(textureName(first), "rf1.png");
    // The numbers agree with x = -50 + 100 * 5415 / 32767 and z = -10 * 1216 / 32767.
    expectNear(first->getPosition(), vector3df(-33.4742f, -2.5f, -0.3711f), 1e-3f);

    std::map<std::string, int> uses;
    for (int n = 0; n < cutoutCount; ++n) {
        irr::scene::ISceneNode* cutout = panels[surfaceCount + pictureCount + n];
        ++uses[textureName(cutout)];
        const vector3df& position = cutout->getPosition();
        EXPECT_GE(position.X, -50.0f);
        EXPECT_LE(position.X, 50.0f);
        EXPECT_GE(position.Z, -10.0f);
        EXPECT_LE(position.Z, 0.0f);
        // Half the cut-out's height of 5 above the floor at -5, so its lower edge touches the
        // floor.
        EXPECT_EQ(position.Y, -2.5f);
        EXPECT_EQ(cutout->getRotation(), vector3df(90, 180, 180));
        EXPECT_EQ(cutout->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        expectNear(cutout->getBoundingBox().getExtent(), vector3df(3, 0, 5), 1e-5f);
    }
    const std::map<std::string, int> expectedUses = {
        {"rf1.png", 38}, {"rf2.png", 34}, {"rf3.png", 21}, {"rf4.png", 7}};
    // Comparing whole maps also fails on a texture outside the four, including "(none)" for a
    // missing one.
    EXPECT_EQ(uses, expectedUses);

    // Exactly 300 draws: the next one is the 301st after seeding.
    const int next = showState.random.next();
    // Three draws for each of 100 cut-outs make 300. Had buildRoom taken one more, next would be
    // the 302nd number and differ from the 301st drawn here.
    DemoRandom fresh;
    for (int i = 0; i < 300; ++i)
        fresh.next();
    EXPECT_EQ(next, fresh.next());
}
