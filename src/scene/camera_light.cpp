// SPDX-License-Identifier: MIT
#include "scene/camera_light.h"

#include "platform/globals.h"

namespace zorvik {
namespace {

const irr::core::vector3df cameraPosition(0.0f, -40.0f, 0.0f);
const irr::core::vector3df cameraTarget(0.0f, 0.0f, 0.0f);
// The camera looks along +y, so an up vector along y would be parallel to the view and leave the
// screen's roll undefined; x is at right angles to it.
const irr::core::vector3df cameraUp(1.0f, 0.0f, 0.0f);

const irr::video::SColor lightColour(255, 255, 0, 0);
constexpr irr::f32 lightRadius = 100.0f;

} // namespace

irr::scene::ICameraSceneNode* addOpeningCamera(irr::scene::ISceneManager* smgr) {
    irr::scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, cameraPosition, cameraTarget, -1);
    camera->setUpVector(cameraUp);
    camera->setAspectRatio(aspectRatio);
    return camera;
}

irr::scene::ILightSceneNode* addOpeningLight(irr::scene::ISceneManager* smgr,
                                             irr::scene::ICameraSceneNode* camera) {
    // The light hangs from the root node with a copy of the position. The camera has no other
    // parent, so its relative position is also its place in the world.
    return smgr->addLightSceneNode(smgr->getRootSceneNode(), camera->getPosition(),
                                   irr::video::SColorf(lightColour), lightRadius, -1);
}

} // namespace zorvik
