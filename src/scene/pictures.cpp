// SPDX-License-Identifier: MIT
#include "scene/pictures.h"

#include "platform/resources.h"

#include <string>
#include <vector>

namespace zorvik {
namespace {

using Slot = irr::video::ITexture* PictureTextures::*;

struct Picture {
    const char* name;
    // A pointer to member lets one row name both the file and the field it fills, so a new picture
    // needs a row here and no code in the loading loop.
    Slot slot;
};

// Load order. Two names keep their upper-case extensions; the engine then recognises them by content.
const Picture pictureTable[] = {
    {"jb1.jpg", &PictureTextures::sky},           {"jb2.jpg", &PictureTextures::secondSky},
    {"jb3.jpg", &PictureTextures::thirdSky},      {"jb4.png", &PictureTextures::firstPlane},
    {"jb5.jpg", &PictureTextures::steppingPlane}, {"jb6.jpg", &PictureTextures::thirdPlane},
    {"jb7.jpg", &PictureTextures::seventhOnWall}, {"jb8.jpg", &PictureTextures::eighthOnWall},
    {"jb10.jpg", &PictureTextures::ninthOnWall},  {"jb13.jpg", &PictureTextures::tenthOnWall},
    {"jb12.JPG", &PictureTextures::backdrop},     {"astzeug1.JPG", &PictureTextures::bark},
};

// The position in this table is the place in the gallery, apart from the load order above. It
// needs exactly galleryCount entries, since a missing one would be a null member pointer that
// galleryOf goes through.
const Slot galleryTable[galleryCount] = {
    &PictureTextures::sky,           &PictureTextures::secondSky,     &PictureTextures::thirdSky,
    &PictureTextures::firstPlane,    &PictureTextures::steppingPlane, &PictureTextures::thirdPlane,
    &PictureTextures::seventhOnWall, &PictureTextures::eighthOnWall,  &PictureTextures::ninthOnWall,
    &PictureTextures::tenthOnWall,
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

void startDecodingPictures() {
    std::vector<std::string> names;
    // Walking the same table as loadPictureTextures keeps the two orders equal when a row is added
    // or moved.
    for (const Picture& picture : pictureTable)
        names.emplace_back(picture.name);
    decodePicturesAhead(names);
}

PictureTextures loadPictureTextures() {
    PictureTextures pictures;
    // The dot binds tighter than the member-pointer operator, so this assigns to the field that
    // picture.slot selects. A field without a row in the table stays null.
    for (const Picture& picture : pictureTable)
        pictures.*picture.slot = loadResourceTexture(picture.name);
    return pictures;
}

Gallery galleryOf(const PictureTextures& pictures) {
    Gallery gallery{};
    // Copies pointers only, so the gallery shares its textures with the struct; entry 0 is sky and
    // entry 9 is tenthOnWall.
    for (int i = 0; i < galleryCount; ++i)
        gallery[i] = pictures.*galleryTable[i];
    return gallery;
}

irr::scene::ISceneNode* addSkyDome(irr::scene::ISceneManager* smgr, irr::video::ITexture* picture) {
    // The scene root holds the node, so the caller uses the returned pointer without dropping it.
    return smgr->addSkyDomeSceneNode(picture, skyDomeShape.horiRes, skyDomeShape.vertRes,
                                     skyDomeShape.texturePercentage, skyDomeShape.spherePercentage,
                                     skyDomeShape.radius, smgr->getRootSceneNode(), -1);
}

} // namespace zorvik
