// SPDX-License-Identifier: MIT
#include "timeline/words.h"

#include "core/camera_paths.h"
#include "core/word_tables.h"
#include "platform/globals.h"

namespace zorvik {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;

namespace {

// Shows timed words on a billboard text node kept in the title handle. For each of the two scenes
// an add function creates the node, and a show function then picks the word by the clock and
// places it relative to the camera. The add function must run first, because the show function
// works on the node it stored.
irr::scene::IBillboardTextSceneNode* addWordBillboard(CueContext& ctx, const wchar_t* text,
                                                      const dimension2d<f32>& size) {
    // The first number is alpha. The same red is passed for top and bottom, so the letters have no
    // gradient.
    const irr::video::SColor red(200, 255, 0, 0);
    return ctx.smgr->addBillboardTextSceneNode(ctx.scene.titleFont, text, ctx.smgr->getRootSceneNode(), size,
                                               vector3df(0.0f, 0.0f, 0.0f), -1, red, red);
}

// Ahead of the gallery camera and above its line of sight, so the words float over the pictures.
const vector3df galleryWordOffset(0.0f, 3.85f, 7.0f);
const dimension2d<f32> galleryWordSize(5.0f, 1.5f);

constexpr f32 treeWordDistance = 0.8f;

} // namespace

// The size and position given here last only until showGalleryWords first runs, which sets both
// again.
void addGalleryWords(CueContext& ctx) {
    irr::scene::IBillboardTextSceneNode* words =
        addWordBillboard(ctx, firstWordTable[0], dimension2d<f32>(10.0f, 3.0f));
    words->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    words->setPosition(vector3df(0.0f, 0.0f, -2.9f));
    ctx.scene.title.first = words;
}

void showGalleryWords(CueContext& ctx) {
    irr::scene::IBillboardTextSceneNode* words = ctx.scene.title.first;
    irr::scene::ICameraSceneNode* camera = ctx.scene.camera;
    words->setText(firstWordTable[galleryWordIndex(ctx.clock)]);
    // Placed from where the camera stood before this frame's step, so the words trail it by one frame.
    words->setPosition(camera->getPosition() + galleryWordOffset);
    words->setSize(galleryWordSize);
    camera->setPosition(camera->getPosition() + vector3df(galleryDrift(ctx.frameDelta), 0.0f, 0.0f));
}

void addTreeWords(CueContext& ctx) {
    ctx.scene.title.first = addWordBillboard(ctx, L"Now", dimension2d<f32>(1.0f, 0.4f));
}

void showTreeWords(CueContext& ctx) {
    irr::scene::ICameraSceneNode* camera = ctx.scene.camera;
    ctx.scene.title.first->setText(secondWordTable[treeWordIndex(ctx.clock)]);
    const vector3df p = camera->getPosition();
    // Normalizing makes the distance independent of how far off the target is: with a target 10
    // units away, the words still stand 0.8 from the camera.
    vector3df v = camera->getTarget() - p;
    v.normalize();
    ctx.scene.title.first->setPosition(p + v * treeWordDistance);
}

} // namespace zorvik
