// SPDX-License-Identifier: MIT
#include "scene/pictures.h"

#include "platform/resources.h"

namespace zorvik {
namespace {

using Slot = irr::video::ITexture* PictureTextures::*;

struct Picture {
    const char* name;
    Slot slot;
};

// Load order. Two names keep their upper-case extensions; the engine then recognises them by content.
const Picture pictureTable[] = {
    {"jb1.jpg", &PictureTextures::jb1},   {"jb2.jpg", &PictureTextures::jb2},
    {"jb3.jpg", &PictureTextures::jb3},   {"jb4.png", &PictureTextures::jb4},
    {"jb5.jpg", &PictureTextures::jb5},   {"jb6.jpg", &PictureTextures::jb6},
    {"jb7.jpg", &PictureTextures::jb7},   {"jb8.jpg", &PictureTextures::jb8},
    {"jb10.jpg", &PictureTextures::jb10}, {"jb13.jpg", &PictureTextures::jb13},
    {"jb12.JPG", &PictureTextures::jb12}, {"astzeug1.JPG", &PictureTextures::astzeug1},
};

const Slot galleryTable[galleryCount] = {
    &PictureTextures::jb1,  &PictureTextures::jb2,  &PictureTextures::jb3, &PictureTextures::jb4,
    &PictureTextures::jb5,  &PictureTextures::jb6,  &PictureTextures::jb7, &PictureTextures::jb8,
    &PictureTextures::jb10, &PictureTextures::jb13,
};

struct SkyDomeShape {
    irr::u32 horiRes;
    irr::u32 vertRes;
    irr::f32 texturePercentage;
    irr::f32 spherePercentage;
    irr::f32 radius;
};

// The sphere share asked for is far above a whole sphere; the engine caps it at 2 (a full sphere).
const SkyDomeShape skyDomeShape = {40, 80, 1.0f, 50.0f, 1000.0f};

} // namespace

PictureTextures loadPictureTextures() {
    PictureTextures pictures;
    for (const Picture& picture : pictureTable)
        pictures.*picture.slot = loadResourceTexture(picture.name);
    return pictures;
}

Gallery galleryOf(const PictureTextures& pictures) {
    Gallery gallery{};
    for (int i = 0; i < galleryCount; ++i)
        gallery[i] = pictures.*galleryTable[i];
    return gallery;
}

irr::scene::ISceneNode* addSkyDome(irr::scene::ISceneManager* smgr, irr::video::ITexture* picture) {
    return smgr->addSkyDomeSceneNode(picture, skyDomeShape.horiRes, skyDomeShape.vertRes,
                                     skyDomeShape.texturePercentage, skyDomeShape.spherePercentage,
                                     skyDomeShape.radius, smgr->getRootSceneNode(), -1);
}

} // namespace zorvik
