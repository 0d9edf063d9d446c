// SPDX-License-Identifier: MIT
#include "timeline/opening.h"

#include "core/motion.h"
#include "scene/title.h"

namespace zorvik {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;

void retitleZeigt(CueContext& ctx) {
    ctx.scene.title.first->setText(L"ZEIGT");
}

void unfoldTitle(CueContext& ctx) {
    SceneObjects& s = ctx.scene;
    s.title.first->setSize(dimension2d<f32>(6.0f, 1.0f));
    s.title.first->setText(L"ZORVIK");
    s.title.first->setPosition(vector3df(1.0f, -37.0f, 0.0f));
    showLowerTitleLines(s.title.second, s.title.third);
    // Read back rather than assumed: the shrinking starts from whatever the engine made of it.
    ctx.titleSize = s.title.first->getSize();
}

void shrinkTitle(CueContext& ctx) {
    const f32 f = titleScale(ctx.clock);
    const dimension2d<f32> size(ctx.titleSize.Width * f, ctx.titleSize.Height * f);
    SceneObjects& s = ctx.scene;
    if (!s.title.first)
        return;
    s.title.first->setSize(size);
    s.title.second->setSize(size);
    s.title.third->setSize(size);
    // The engine turns a size of exactly 0 into 1, which would flash the lettering back at 1 x 1 on a
    // frame that lands exactly on the title's end. Nothing is left to show from there on, so hide it (the
    // two lines below go with it).
    if (f <= 0.0f)
        hideTitleLine(s.title.first);
}

void dropTitle(CueContext& ctx) {
    SceneObjects& s = ctx.scene;
    s.title.first->remove();
    s.title.first = nullptr;
    s.title.second = nullptr; // children leave with their parent
    s.title.third = nullptr;
    s.skyDome->setMaterialTexture(0, s.pictures.secondSky);
    s.litSphere->setMaterialTexture(0, s.pictures.secondSky);
}

void dressInThirdPicture(CueContext& ctx) {
    SceneObjects& s = ctx.scene;
    s.skyDome->setMaterialTexture(0, s.pictures.thirdSky);
    s.litSphere->setMaterialTexture(0, s.pictures.thirdSky);
}

void turnSkyDome(CueContext& ctx) {
    irr::scene::ISceneNode* dome = ctx.scene.skyDome;
    if (!dome)
        return;
    dome->setRotation(dome->getRotation() + vector3df(skyDomeTurn(ctx.frameDelta), 0.0f, 0.0f));
}

void sinkLitSphere(CueContext& ctx) {
    irr::scene::ISceneNode* sphere = ctx.scene.litSphere;
    if (!sphere || !(sphere->getPosition().Y > -30.0f))
        return;
    sphere->setPosition(sphere->getPosition() + vector3df(0.0f, sphereSinkStep(ctx.frameDelta), 0.0f));
}

} // namespace zorvik
