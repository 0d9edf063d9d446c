// SPDX-License-Identifier: MIT
#include "timeline/late_scenes.h"

#include "core/camera_paths.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "platform/globals.h"
#include "scene/panel.h"
#include "timeline/show_state.h"
#include "timeline/words.h"

namespace zorvik {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;

namespace {

// Clearing takes every node with it, cameras included; every handle into the old scene goes to none, so no
// later row can reach a node that is gone.
void resetScene(CueContext& ctx) {
    ctx.smgr->clear();
    SceneObjects& s = ctx.scene;
    s.skyDome = nullptr;
    s.title.first = nullptr;
    s.title.second = nullptr;
    s.title.third = nullptr;
    s.litSphere = nullptr;
    s.camera = nullptr;
    ctx.shards.node = nullptr;
    ctx.planes = PlaneState{};
    ctx.late = LateSceneState{};
}

enum class Target { bound, free };

// Every late scene's camera, made the active one by its creation. It keeps the engine's field of view and
// clipping planes but takes the show's fixed aspect ratio, whatever the window's proportions.
irr::scene::ICameraSceneNode* addSceneCamera(CueContext& ctx, const vector3df& position,
                                             const vector3df& lookAt, Target target) {
    irr::scene::ICameraSceneNode* camera =
        ctx.smgr->addCameraSceneNode(ctx.smgr->getRootSceneNode(), position, lookAt, -1);
    if (target == Target::free)
        camera->bindTargetAndRotation(false);
    camera->setUpVector(vector3df(0.0f, 1.0f, 0.0f));
    camera->setAspectRatio(aspectRatio);
    ctx.scene.camera = camera;
    return camera;
}

// Backdrop and floor: one picture tiled over a plane far larger than anything the camera sees.
irr::scene::ISceneNode* addVastPanel(CueContext& ctx, irr::video::ITexture* picture, int repeat) {
    return addTexturedPanel(picture, dimension2d<f32>(10000.0f, 10000.0f), ctx.smgr, repeat, repeat,
                            ctx.smgr->getRootSceneNode(), ctx.show->panelCounter);
}

f32 clockAsF32(const CueContext& ctx) {
    return static_cast<f32>(ctx.clock);
}

} // namespace

void openGalleryWalk(CueContext& ctx) {
    resetScene(ctx);
    addGalleryWords(ctx);
    // Half-way between the open side and the back wall at mid-height, looking along +z at the pictures.
    addSceneCamera(ctx, vector3df(-roomWidth / 3, 0.0f, -roomDepth / 2), vector3df(0.0f, 0.0f, 100000.0f),
                   Target::free);
    // The scene graph owns the room from here on and releases it when a later reset clears it; the
    // reference that kept it alive while detached is not needed any more.
    ctx.smgr->getRootSceneNode()->addChild(ctx.scene.roomNode);
    ctx.scene.roomNode->drop();
    ctx.scene.roomNode = nullptr;
}

void openStemScene(CueContext& ctx) {
    resetScene(ctx);
    addSceneCamera(ctx, vector3df(0.0f, 0.0f, 0.0f), vector3df(0.0f, 0.0f, 1.0f), Target::bound);
    ctx.late.cameraLight =
        ctx.smgr->addLightSceneNode(ctx.smgr->getRootSceneNode(), vector3df(0.0f, 0.0f, 0.0f),
                                    irr::video::SColorf(1.0f, 1.0f, 1.0f, 1.0f), 100.0f, -1);
    plantStem(ctx.show->growth, clockAsF32(ctx));
    // Just behind the stem's seed at z = 20, facing the camera.
    irr::scene::ISceneNode* backdrop = addVastPanel(ctx, ctx.scene.pictures.backdrop, 3000);
    backdrop->setRotation(vector3df(90.0f, 180.0f, 180.0f));
    backdrop->setPosition(vector3df(0.0f, 0.0f, 21.0f));
}

void followStem(CueContext& ctx) {
    // focusPoint is what the previous frame's growth left: the timeline runs before the growth moves on.
    const vector3df& focusPoint = ctx.show->growth.focusPoint;
    irr::scene::ICameraSceneNode* camera = ctx.scene.camera;
    camera->setPosition(focusPoint + vector3df(0.0f, 0.0f, -1.5f));
    camera->setTarget(focusPoint);
    ctx.late.cameraLight->setPosition(camera->getPosition());
    ctx.late.cameraLight->setRotation(camera->getRotation());
}

void openTreeScene(CueContext& ctx) {
    resetScene(ctx);
    clearForTree(ctx.show->growth);
    addSceneCamera(ctx, vector3df(0.0f, 5.0f, -5.0f), vector3df(0.0f, 0.0f, 100.0f), Target::bound);
    addTreeSeed(ctx.show->growth, clockAsF32(ctx));
}

void circleTree(CueContext& ctx) {
    ctx.scene.camera->setPosition(treeCameraPosition(ctx.clock));
    ctx.scene.camera->setTarget(vector3df(0.0f, 5.0f, 0.0f));
}

void followFlock(CueContext& ctx) {
    const vector3df centre = turtleBounds(ctx.show->growth).getCenter();
    ctx.scene.camera->setPosition(centre + vector3df(0.0f, 0.0f, 1.0f));
    ctx.scene.camera->setTarget(centre);
}

void openFlockScene(CueContext& ctx) {
    // No reset: the tree scene's camera stays, and so do the last words.
    releaseFlock(ctx.show->growth, clockAsF32(ctx));
    ctx.scene.camera->setPosition(vector3df(0.0f, 0.0f, -5.0f));
    irr::scene::ISceneNode* floor = addVastPanel(ctx, ctx.scene.pictures.sky, 1000);
    floor->setPosition(vector3df(0.0f, 0.0f, 0.0f));
    floor->setRotation(vector3df(0.0f, 0.0f, 0.0f));
}

} // namespace zorvik
