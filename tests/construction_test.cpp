// SPDX-License-Identifier: MIT
// The construction sequence on a NULL device: its order, camera and light, pictures and sky dome, the lit
// sphere and the record handed to the timeline.

#include "platform/demo_random.h"
#include "platform/globals.h"
#include "scene/construction.h"
#include "scene/panel.h"
#include "support/scene_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvik;
using irr::core::vector3df;
using zorvik::testing::NullSceneTest;

namespace {

// Every test gets a fresh fixture and so a whole construction of its own: the record in scene, the
// engine's log and the counters in showState all tell of that one build. A test may therefore move
// the camera or make another panel without disturbing the next.
class Construction : public NullSceneTest {
  protected:
    void SetUp() override {
        NullSceneTest::SetUp();
        // The build advances showState's random generator and panel counter in place, and the test
        // of the room's panels goes on from where they stand afterwards.
        scene = buildScene(smgr, driver, guienv, showState.random, showState.panelCounter);
    }

    // With no start node given, the engine searches from the root scene node down, so a node
    // without a parent, as the room is here, is not found. The pointers are borrowed: no reference
    // is taken on the nodes.
    std::vector<irr::scene::ISceneNode*> nodesOfType(irr::scene::ESCENE_NODE_TYPE type) {
        irr::core::array<irr::scene::ISceneNode*> found;
        smgr->getSceneNodesFromType(type, found);
        return std::vector<irr::scene::ISceneNode*>(found.pointer(), found.pointer() + found.size());
    }

    // The engine's "Loaded texture" lines, in order: the order of the first load of every picture.
    std::vector<std::string> loadedTextures() const {
        const std::string marker = "Loaded texture: ";
        std::vector<std::string> names;
        // rfind from position 0 matches the marker at the start of the line and nowhere else:
        // "Loaded texture: jb1.jpg" gives "jb1.jpg".
        for (const std::string& line : log.lines)
            if (line.rfind(marker, 0) == 0)
                names.push_back(line.substr(marker.size()));
        return names;
    }

    SceneObjects scene;
};

// A null texture gets a name no picture has, so that a missing one shows up as a readable mismatch
// instead of a crash.
std::string nameOf(const irr::video::ITexture* texture) {
    return texture ? texture->getName().getPath().c_str() : "(none)";
}

} // namespace

TEST_F(Construction, HandsOnEveryObjectTheTimelineTakesOver) {
    EXPECT_NE(scene.camera, nullptr);
    EXPECT_NE(scene.titleFont, nullptr);
    EXPECT_NE(scene.title.first, nullptr);
    EXPECT_NE(scene.title.second, nullptr);
    EXPECT_NE(scene.title.third, nullptr);
    EXPECT_NE(scene.roomNode, nullptr);
    EXPECT_NE(scene.skyDome, nullptr);
    EXPECT_NE(scene.rotationAnimator, nullptr);
    EXPECT_NE(scene.litSphere, nullptr);
    const irr::video::ITexture* const pictures[] = {
        scene.pictures.sky,           scene.pictures.secondSky,     scene.pictures.thirdSky,
        scene.pictures.firstPlane,    scene.pictures.steppingPlane, scene.pictures.thirdPlane,
        scene.pictures.seventhOnWall, scene.pictures.eighthOnWall,  scene.pictures.ninthOnWall,
        scene.pictures.tenthOnWall,   scene.pictures.backdrop,      scene.pictures.bark,
    };
    // They are the first textures loaded, in that order (the next test holds the order itself).
    const std::vector<std::string> loaded = loadedTextures();
    // Fatal, because the loop below indexes the log by the place in the record: twelve pictures,
    // from sky as jb1.jpg to backdrop as jb12.JPG and bark as astzeug1.JPG.
    ASSERT_GE(loaded.size(), std::size(pictures));
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        EXPECT_EQ(nameOf(pictures[i]), loaded[i]);
    // Covers the pictures outside the record too, such as rf1.png or boden.jpg.
    EXPECT_EQ(log.count("Could not load"), 0);
}

TEST_F(Construction, LoadsThePicturesInItsFixedOrder) {
    const std::vector<std::string> expected = {
        "jb1.jpg",
        "jb2.jpg",
        "jb3.jpg",
        "jb4.png",
        "jb5.jpg",
        "jb6.jpg",
        "jb7.jpg",
        "jb8.jpg",
        "jb10.jpg",
        "jb13.jpg",
        "jb12.JPG",
        "astzeug1.JPG",
        "rf1.png",
        "rf2.png",
        "rf3.png",
        "rf4.png",
        "boden.jpg",
        "tapete.jpg",
        "rockwall_height.bmp",
    };
    // The whole list is compared, so an added, missing or swapped load fails, and so does a name
    // in another case (.jpg for .JPG).
    EXPECT_EQ(loadedTextures(), expected);
}

TEST_F(Construction, TheRoomMakesTheFirstPanelsAndTheFirstDraws) {
    // Without a parent the room lies outside the scene graph, and drawing the scene does not reach
    // it until it is attached.
    EXPECT_EQ(scene.roomNode->getParent(), nullptr);
    // The group of the opaque panels, then the cut-outs.
    EXPECT_EQ(scene.roomNode->getChildren().size(), 101u);

    // The room's pictures take the gallery (the first ten pictures loaded) in its order, the first three
    // twice, ahead of the wall.
    constexpr std::size_t hung = 13, gallery = 10;
    const std::vector<std::string> loaded = loadedTextures();
    ASSERT_GE(loaded.size(), gallery);
    std::vector<irr::scene::ISceneNode*> panels;
    for (irr::scene::ISceneNode* panel : (*scene.roomNode->getChildren().begin())->getChildren())
        panels.push_back(panel);
    // The thirteen pictures are followed by three more panels, which are counted here but whose
    // textures are not compared.
    ASSERT_EQ(panels.size(), hung + 3);
    // The remainder wraps round the gallery: panels 10, 11 and 12 show pictures 0, 1 and 2 again.
    for (std::size_t k = 0; k < hung; ++k)
        EXPECT_EQ(nameOf(panels[k]->getMaterial(0).getTexture(0)), loaded[k % gallery]);

    // One more panel made with the same counter shows in its mesh name how far construction has
    // counted; a panel more or less in the build shifts the number.
    irr::scene::IAnimatedMeshSceneNode* next =
        addTexturedPanel(nullptr, {1.0f, 1.0f}, smgr, 1, 1, nullptr, showState.panelCounter);
    EXPECT_EQ(std::string(smgr->getMeshCache()->getMeshName(next->getMesh()).getPath().c_str()), "test156");

    // Compared with a new generator that has thrown away 300 draws, so no drawn value is written
    // down here. A draw added to or taken from construction would shift every later draw from
    // showState.random.
    const int draw = showState.random.next();
    DemoRandom fresh;
    for (int i = 0; i < 300; ++i)
        fresh.next();
    EXPECT_EQ(draw, fresh.next()) << "the 301st draw comes next";
}

TEST_F(Construction, TheCameraLooksUpAtTheOriginWithTheRedLightWhereItStands) {
    EXPECT_EQ(smgr->getActiveCamera(), scene.camera);
    EXPECT_EQ(scene.camera->getPosition(), vector3df(0, -40, 0));
    EXPECT_EQ(scene.camera->getTarget(), vector3df(0, 0, 0));
    // The camera looks straight along +Y, so the usual up vector (0, 1, 0) would be parallel to
    // the line of sight and could not fix the picture's roll.
    EXPECT_EQ(scene.camera->getUpVector(), vector3df(1, 0, 0));
    EXPECT_FLOAT_EQ(scene.camera->getAspectRatio(), 16.0f / 9.0f);

    const std::vector<irr::scene::ISceneNode*> lights = nodesOfType(irr::scene::ESNT_LIGHT);
    ASSERT_EQ(lights.size(), 1u);
    auto* light = static_cast<irr::scene::ILightSceneNode*>(lights[0]);
    // getPosition is relative to the parent; under the root it is the place in the world.
    EXPECT_EQ(light->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(light->getPosition(), vector3df(0, -40, 0));
    EXPECT_EQ(light->getLightData().DiffuseColor.toSColor(), irr::video::SColor(255, 255, 0, 0));
    EXPECT_FLOAT_EQ(light->getRadius(), 100.0f);

    // The light stays behind when the camera moves on.
    scene.camera->setPosition(vector3df(10, 10, 10));
    EXPECT_EQ(light->getPosition(), vector3df(0, -40, 0));
}

TEST_F(Construction, TheSkyDomeIsAWholeSphereOfTheFirstPictureTurnedAQuarter) {
    EXPECT_EQ(scene.skyDome->getType(), irr::scene::ESNT_SKY_DOME);
    EXPECT_EQ(scene.skyDome->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(scene.skyDome->getMaterial(0).getTexture(0), scene.pictures.sky);
    EXPECT_EQ(scene.skyDome->getRotation(), vector3df(0, 90, 0));

    // The dome's resolution and extent have no getters on the scene node, so they are read back by
    // name from its serialized attributes.
    irr::io::IAttributes* shape = device->getFileSystem()->createEmptyAttributes(driver);
    scene.skyDome->serializeAttributes(shape);
    EXPECT_EQ(shape->getAttributeAsInt("HorizontalResolution"), 40);
    EXPECT_EQ(shape->getAttributeAsInt("VerticalResolution"), 80);
    EXPECT_FLOAT_EQ(shape->getAttributeAsFloat("TexturePercentage"), 1.0f);
    // 50 asked for, capped by the engine at a whole sphere.
    EXPECT_FLOAT_EQ(shape->getAttributeAsFloat("SpherePercentage"), 2.0f);
    EXPECT_FLOAT_EQ(shape->getAttributeAsFloat("Radius"), 1000.0f);
    // A create call hands its caller a reference to give back. The checks above are EXPECTs, which
    // do not return early, so this line is reached even when one fails.
    shape->drop();
}

TEST_F(Construction, TheSphereTurnsAtTheOriginShowingTheFirstPictureSolidWithoutArbPrograms) {
    // The NULL driver has no ARB programs: the sphere falls back on the solid material.
    const irr::video::SMaterial& material = scene.litSphere->getMaterial(0);
    EXPECT_EQ(material.MaterialType, irr::video::EMT_SOLID);
    EXPECT_FALSE(material.Lighting) << "the red light would leave only the picture's red";
    EXPECT_EQ(material.getTexture(0), scene.pictures.sky);
    // The solid material uses neither the second texture nor MaterialTypeParam; both must still be
    // set after the fallback.
    EXPECT_EQ(nameOf(material.getTexture(1)), "rockwall_height.bmp");
    EXPECT_EQ(material.DiffuseColor, irr::video::SColor(255, 255, 0, 0));
    EXPECT_EQ(material.SpecularColor, irr::video::SColor(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(material.MaterialTypeParam, 0.035f);

    EXPECT_EQ(scene.litSphere->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(scene.litSphere->getPosition(), vector3df(0, 0, 0));
    EXPECT_EQ(scene.litSphere->getScale(), vector3df(1, 1, 1));
    ASSERT_EQ(scene.litSphere->getAnimators().size(), 1u);
    // The same object, not an equal one: through the record the timeline holds the animator that
    // really turns this sphere.
    EXPECT_EQ(*scene.litSphere->getAnimators().begin(), scene.rotationAnimator);

    // Its own copy of the sphere mesh, with the tangent vertex layout the programs are written for.
    const irr::scene::IMeshBuffer* buffer = scene.litSphere->getMesh()->getMesh(0)->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexType(), irr::video::EVT_TANGENTS);
    EXPECT_NE(scene.litSphere->getMesh(), scene.sphereMesh);
    EXPECT_NEAR(buffer->getBoundingBox().MaxEdge.Y, 5.0f, 1e-4f);
}

TEST_F(Construction, SphereAndBallMeshesAreSeparateAndOfRadiusFive) {
    ASSERT_NE(scene.sphereMesh, nullptr);
    ASSERT_NE(scene.ballMesh, nullptr);
    EXPECT_NE(scene.sphereMesh, scene.ballMesh);
    irr::scene::IMeshCache* cache = smgr->getMeshCache();
    // The engine's mesh cache returns the existing mesh when a sphere is added under a name
    // already taken, so two meshes need two names.
    EXPECT_EQ(std::string(cache->getMeshName(scene.sphereMesh).getPath().c_str()), "sphere1");
    EXPECT_EQ(std::string(cache->getMeshName(scene.ballMesh).getPath().c_str()), "spheremol");
    // Measured along Y because the poles are vertices: even a coarse sphere reaches its full
    // radius there, while its rings may fall short sideways.
    for (irr::scene::IAnimatedMesh* mesh : {scene.sphereMesh, scene.ballMesh})
        EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.Y, 5.0f, 1e-4f);
    // 5 x 5 against 32 x 32: the ball is the coarse one.
    EXPECT_LT(scene.ballMesh->getMesh(0)->getMeshBuffer(0)->getVertexCount(),
              scene.sphereMesh->getMesh(0)->getMeshBuffer(0)->getVertexCount());
}
