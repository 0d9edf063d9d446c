// SPDX-License-Identifier: MIT
#include "timeline/planes.h"

#include "core/motion.h"
#include "platform/globals.h"

namespace zorvik {

using irr::f32;
using irr::u32;
using irr::core::dimension2d;
using irr::core::vector3df;

namespace {

struct PlaneMesh {
    const char* name;
    f32 tileSize;
    f32 textureRepeat;
};

constexpr PlaneMesh tiledFirst{"hp1", 1000.0f, 100.0f};
constexpr PlaneMesh single{"hp2", 10.0f, 1.0f};
constexpr PlaneMesh tiledThird{"hp3", 1000.0f, 100.0f};

// A flat picture plane mesh: one tile, no hills, lighting off. The hill plane generator copies the material
// into the mesh, so it can live on the stack.
irr::scene::IAnimatedMesh* addPlaneMesh(irr::scene::ISceneManager* smgr, const PlaneMesh& plane,
                                        irr::video::ITexture* picture) {
    irr::video::SMaterial material;
    material.setTexture(0, picture);
    material.setFlag(irr::video::EMF_LIGHTING, false);
    return smgr->addHillPlaneMesh(plane.name, dimension2d<f32>(plane.tileSize, plane.tileSize),
                                  dimension2d<u32>(1, 1), &material, 0.0f, dimension2d<f32>(1.0f, 1.0f),
                                  dimension2d<f32>(plane.textureRepeat, plane.textureRepeat));
}

irr::scene::IAnimatedMeshSceneNode* addPlaneNode(irr::scene::ISceneManager* smgr,
                                                 irr::scene::IAnimatedMesh* mesh) {
    return smgr->addAnimatedMeshSceneNode(mesh, smgr->getRootSceneNode(), -1, vector3df(0.0f, 0.0f, 0.0f),
                                          vector3df(0.0f, 0.0f, 0.0f), vector3df(1.0f, 1.0f, 1.0f), false);
}

const vector3df planeHome(0.0f, -30.0f, 0.0f);

} // namespace

void raiseFirstPlane(CueContext& ctx) {
    SceneObjects& s = ctx.scene;
    s.litSphere->setVisible(false);
    s.litSphere->remove();
    s.litSphere = nullptr;

    irr::scene::IAnimatedMesh* mesh = addPlaneMesh(ctx.smgr, tiledFirst, s.pictures.firstPlane);

    ctx.shards.node->remove();
    ctx.shards.node = nullptr;
    s.skyDome->remove();
    s.skyDome = nullptr;
    // The engine finds a mesh's GPU buffer by the mesh's address, and forgets it only when told: a mesh made
    // later where the sphere's or the dome's lay would be drawn with their vertices. The buffers still
    // wanted are made again on their next draw.
    ctx.smgr->getVideoDriver()->removeAllHardwareBuffers();

    ctx.planes.swinging = addPlaneNode(ctx.smgr, mesh);
    ctx.planes.swinging->setPosition(planeHome);
}

void swingPlane(CueContext& ctx, int startBars) {
    irr::scene::IAnimatedMeshSceneNode* plane = ctx.planes.swinging;
    // The slide direction turns with the rotation set on the previous frame, so the plane's path lags its
    // turn by one frame.
    vector3df slide(-1.0f, 0.0f, 0.0f);
    plane->getRelativeTransformation().rotateVect(slide);
    const PlanePose pose = swingPose(slide, ctx.clock - startBars * bar);
    plane->setPosition(pose.position);
    plane->setRotation(pose.rotation);
}

void raiseSecondPlane(CueContext& ctx) {
    PlaneState& planes = ctx.planes;
    planes.stepping =
        addPlaneNode(ctx.smgr, addPlaneMesh(ctx.smgr, single, ctx.scene.pictures.steppingPlane));
    planes.stepping->setPosition(planeHome);
    planes.stepping->setRotation(vector3df(180.0f, 0.0f, 0.0f));
    planes.swinging->remove();
    planes.swinging = nullptr;
}

void stepAndSpinPlane(CueContext& ctx) {
    irr::scene::IAnimatedMeshSceneNode* plane = ctx.planes.stepping;
    plane->setPosition(vector3df(0.0f, static_cast<f32>(-30 + planeStep(ctx.clock)), 0.0f));
    plane->setRotation(plane->getRotation() - vector3df(0.0f, planeSpin(ctx.clock, ctx.frameDelta), 0.0f));
}

void raiseThirdPlane(CueContext& ctx) {
    PlaneState& planes = ctx.planes;
    planes.stepping->remove();
    planes.stepping = nullptr;
    planes.swinging =
        addPlaneNode(ctx.smgr, addPlaneMesh(ctx.smgr, tiledThird, ctx.scene.pictures.thirdPlane));
    planes.swinging->setPosition(planeHome);
}

} // namespace zorvik
