// SPDX-License-Identifier: MIT
#include "scene/room.h"

#include "platform/demo_random.h"
#include "platform/globals.h"
#include "platform/resources.h"
#include "scene/cutout_outline.h"
#include "scene/front_first_group.h"
#include "scene/panel.h"

#include <vector>

namespace zorvik {
namespace {

using irr::core::dimension2d;
using irr::core::vector3df;

// Loaded in this order; "boden.jpg" twice, for the floor and the ceiling (the cache gives the same texture).
enum RoomTexture {
    cutout1,
    cutout2,
    cutout3,
    cutout4,
    floorTexture,
    wallTexture,
    ceilingTexture,
    roomTextureCount
};
const char* const roomTextureNames[roomTextureCount] = {"rf1.png",   "rf2.png",    "rf3.png",  "rf4.png",
                                                        "boden.jpg", "tapete.jpg", "boden.jpg"};
constexpr int cutoutTextureCount = 4;

struct Surface {
    RoomTexture texture;
    dimension2d<irr::f32> size;
    int repeatX;
    int repeatY;
    vector3df position;
    vector3df rotation;
};

// Built in this order: wall, ceiling, floor.
const Surface surfaces[] = {
    {wallTexture, {roomWidth, roomHeight}, 10, 1, {0.0f, 0.0f, 0.0f}, {90.0f, 180.0f, 0.0f}},
    {ceilingTexture,
     {roomWidth, roomDepth},
     10,
     2,
     {0.0f, roomHeight / 2, -roomDepth / 2},
     {180.0f, 180.0f, 0.0f}},
    {floorTexture,
     {roomWidth, roomDepth},
     10,
     2,
     {0.0f, -roomHeight / 2, -roomDepth / 2},
     {0.0f, 0.0f, 0.0f}},
};

// How many texels of a cut-out's picture fall on one pixel of a window w pixels wide, where they fall
// closest together: the figures stand between the camera's plane and the wall, at most 10 units deep, facing
// the camera square on, 3 units for 333 texels across; the camera sees 2 * 10 * tan(36 degrees) units high
// there (the engine's default field of view, 72 degrees high), over the w / aspectRatio pixels of the
// picture's height.
constexpr irr::f32 cutoutTexelsPerPixel(irr::f32 windowWidth) {
    constexpr irr::f32 halfViewTangent = 0.7265425f; // tan(36 degrees)
    constexpr irr::f32 deepest = 10.0f;
    constexpr irr::f32 texelsPerUnit = 333.0f / 3.0f;
    return 2 * deepest * halfViewTangent * texelsPerUnit / (windowWidth / aspectRatio);
}

// The mipmap level nearest-level sampling reads at that density: its base-2 logarithm, rounded.
constexpr int levelRead(irr::f32 texelsPerPixel) {
    int level = 0;
    for (irr::f32 reach = 1.4142135f; texelsPerPixel > reach; reach *= 2)
        ++level;
    return level;
}

// The deepest mipmap level a figure is read at, in the narrowest window the outline serves (at 16:9, level
// 1 at 1280 wide, 2 below 1013 and 3 below 507).
constexpr irr::f32 narrowestWindow = 256.0f;
constexpr int deepestCutoutLevel = levelRead(cutoutTexelsPerPixel(narrowestWindow));
// Trapezoids per figure: a few texels high each, close to the figure's sides.
constexpr int outlineBands = 48;

const dimension2d<irr::f32> pictureSize(6.0f, 8.0f);
constexpr irr::f32 pictureSpacing = 8.0f;
// Just in front of the wall, so the pictures never fight with the wallpaper for depth.
constexpr irr::f32 pictureOffset = -0.01f;

constexpr int cutoutCount = 100;
const dimension2d<irr::f32> cutoutSize(3.0f, 5.0f);
// Half the cut-out's height above the floor: the figures stand on it.
constexpr irr::f32 cutoutY = -2.5f;

// Upright, facing -z (into the room), for pictures and cut-outs alike.
const vector3df facingRoom(90.0f, 180.0f, 180.0f);

PanelOutline outlineOf(irr::video::IImage* picture) {
    // The texels as the texture gets them, in 32 bits, whatever the picture's own format.
    irr::video::IImage* texels = driver->createImage(irr::video::ECF_A8R8G8B8, picture->getDimension());
    picture->copyTo(texels);
    const irr::core::dimension2du size = texels->getDimension();
    PanelOutline outline = coveringOutline(static_cast<const irr::u32*>(texels->lock()), size.Width,
                                           size.Height, deepestCutoutLevel, outlineBands);
    texels->unlock();
    texels->drop();
    return outline;
}

// The cut-out's texture and its outline, from one decoding of the picture unless the texture was made before.
irr::video::ITexture* loadCutout(const char* name, PanelOutline& outline) {
    bool seen = false;
    irr::video::ITexture* texture = loadResourceTexture(name, [&](irr::video::IImage* picture) {
        outline = outlineOf(picture);
        seen = true;
    });
    if (texture && !seen) {
        if (irr::video::IImage* picture = decodeResourcePicture(name)) {
            outline = outlineOf(picture);
            picture->drop();
        }
    }
    return texture;
}

void hangPictures(irr::scene::ISceneManager* smgr, irr::scene::ISceneNode* room,
                  irr::video::ITexture** gallery, int galleryCount, int& panelCounter) {
    int i = 0;
    for (irr::f32 x = -roomWidth / 2; x < roomWidth / 2; x += pictureSpacing) {
        irr::scene::ISceneNode* picture =
            addTexturedPanel(gallery[i], pictureSize, smgr, 1, 1, room, panelCounter);
        picture->setRotation(facingRoom);
        picture->setPosition(vector3df(x, 0.0f, pictureOffset));
        i = (i + 1) % galleryCount;
    }
}

void placeCutouts(irr::scene::ISceneManager* smgr, irr::scene::ISceneNode* room,
                  irr::video::ITexture* const* cutouts, const PanelOutline* outlines, DemoRandom& random,
                  int& panelCounter) {
    for (int n = 0; n < cutoutCount; ++n) {
        // The factor 3.4 rather than 4 keeps a top draw at index 3 and makes the fourth figure the rare one.
        const int index =
            static_cast<int>(random.next() / static_cast<double>(demoRandMax) * (cutoutTextureCount - 0.6));
        irr::scene::IAnimatedMeshSceneNode* cutout =
            addTexturedPanel(cutouts[index], cutoutSize, smgr, 1, 1, room, panelCounter);
        trimPanel(cutout, outlines[index]);
        cutout->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        const double z = random.next() * (-roomDepth / 2) / static_cast<double>(demoRandMax);
        const double x = random.next() * roomWidth / static_cast<double>(demoRandMax) - roomWidth / 2;
        cutout->setPosition(vector3df(static_cast<irr::f32>(x), cutoutY, static_cast<irr::f32>(z)));
        cutout->setRotation(facingRoom);
    }
}

} // namespace

irr::scene::ISceneNode* buildRoom(irr::scene::ISceneManager* smgr, irr::video::ITexture** gallery,
                                  int galleryCount, DemoRandom& random, int& panelCounter) {
    irr::scene::ISceneNode* room = smgr->addDummyTransformationSceneNode(nullptr, -1);
    // The extra reference keeps the room alive while it is out of the scene.
    room->grab();
    room->remove();

    irr::video::ITexture* textures[roomTextureCount];
    PanelOutline outlines[cutoutTextureCount];
    for (int t = 0; t < roomTextureCount; ++t)
        textures[t] = t < cutoutTextureCount ? loadCutout(roomTextureNames[t], outlines[t])
                                             : loadResourceTexture(roomTextureNames[t]);

    // The pictures hang in front of the wall, so they go first in the group; wall, ceiling and floor follow.
    irr::scene::ISceneNode* opaque = new FrontFirstGroup(room, smgr);
    opaque->drop();
    std::vector<irr::scene::ISceneNode*> surfaceNodes;
    for (const Surface& surface : surfaces) {
        irr::scene::ISceneNode* panel =
            addTexturedPanel(textures[surface.texture], surface.size, smgr, surface.repeatX, surface.repeatY,
                             opaque, panelCounter);
        panel->setPosition(surface.position);
        panel->setRotation(surface.rotation);
        surfaceNodes.push_back(panel);
    }
    hangPictures(smgr, opaque, gallery, galleryCount, panelCounter);
    for (irr::scene::ISceneNode* panel : surfaceNodes)
        opaque->addChild(panel); // to the end of the drawing order
    placeCutouts(smgr, room, textures + cutout1, outlines, random, panelCounter);
    return room;
}

} // namespace zorvik
