// SPDX-License-Identifier: MIT
#include "scene/construction.h"

#include "scene/camera_light.h"
#include "scene/lit_sphere.h"
#include "scene/pictures.h"
#include "scene/room.h"
#include "scene/title.h"

#include "platform/start_steps.h"

namespace zorvik {
namespace {

// Both the sky and the title turn a quarter about y at the very end of construction.
const irr::core::vector3df quarterTurn(0.0f, 90.0f, 0.0f);
// Three units in front of the camera.
const irr::core::vector3df titlePosition(0.0f, -37.0f, 0.0f);

} // namespace

// The order is fixed: the room must make the first draws after seeding and the first panels of the run,
// and the light must take the camera's place before anything moves it.
SceneObjects buildScene(irr::scene::ISceneManager* smgr, irr::video::IVideoDriver* driver,
                        irr::gui::IGUIEnvironment* guienv) {
    SceneObjects scene;
    scene.camera = addOpeningCamera(smgr);

    const TitleLettering lettering = createTitleLettering(guienv, smgr);
    scene.titleFont = lettering.font;
    scene.title = lettering.title;
    startStepDone("title");

    makeSphereMeshes(smgr);

    scene.pictures = loadPictureTextures();
    startStepDone("pictures");
    Gallery gallery = galleryOf(scene.pictures);
    scene.roomNode = buildRoom(smgr, gallery.data(), galleryCount);
    startStepDone("room");

    scene.skyDome = addSkyDome(smgr, scene.pictures.sky);

    scene.title.first->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);

    const LitSphere sphere = buildLitSphere(smgr, driver, scene.pictures.sky);
    scene.rotationAnimator = sphere.rotationAnimator;
    scene.litSphere = sphere.node;

    addOpeningLight(smgr, scene.camera);
    scene.litSphere->addAnimator(scene.rotationAnimator);
    // The sphere holds the animator from here on, and the shards take a hold of their own before it goes.
    scene.rotationAnimator->drop();

    scene.skyDome->setRotation(quarterTurn);
    scene.title.first->setRotation(quarterTurn);
    scene.title.first->setPosition(titlePosition);
    startStepDone("lit sphere");
    return scene;
}

} // namespace zorvik
