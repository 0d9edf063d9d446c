// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The twelve picture textures, loaded once during scene construction in this order (pictures.cpp), each
// named by what the show does with it. The first ten also hang in the gallery room, in this order.
struct PictureTextures {
    irr::video::ITexture* sky = nullptr;           // the sky dome and the lit sphere, later the flock's floor
    irr::video::ITexture* secondSky = nullptr;     // both again once the title drops
    irr::video::ITexture* thirdSky = nullptr;      // and at thirdPictureBar
    irr::video::ITexture* firstPlane = nullptr;    // the tiled plane that swings away, the first plane
    irr::video::ITexture* steppingPlane = nullptr; // the single picture that steps and spins
    irr::video::ITexture* thirdPlane = nullptr;    // the tiled plane of the third plane part
    irr::video::ITexture* seventhOnWall = nullptr; // the gallery's own four
    irr::video::ITexture* eighthOnWall = nullptr;
    irr::video::ITexture* ninthOnWall = nullptr;
    irr::video::ITexture* tenthOnWall = nullptr;
    irr::video::ITexture* backdrop = nullptr; // behind the stem
    irr::video::ITexture* bark = nullptr;     // the branches
};

// The three lines of the title. The second and third hang under the first and leave with it; the first
// stays the scene's text handle once the title has gone, holding the word billboards in turn.
struct TitleNodes {
    irr::scene::IBillboardTextSceneNode* first = nullptr;
    irr::scene::IBillboardTextSceneNode* second = nullptr;
    irr::scene::IBillboardTextSceneNode* third = nullptr;
};

// Everything scene construction builds that the cue timeline and the growth later use or change.
struct SceneObjects {
    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::gui::IGUIFont* titleFont = nullptr;
    TitleNodes title;
    PictureTextures pictures;
    irr::scene::ISceneNode* roomNode = nullptr; // detached, holding one extra reference until attached
    irr::scene::ISceneNode* skyDome = nullptr;
    irr::scene::ISceneNodeAnimator* rotationAnimator = nullptr; // held by the nodes it turns, not here
    irr::scene::IAnimatedMeshSceneNode* litSphere = nullptr;
    irr::scene::IAnimatedMesh* sphereMesh = nullptr; // the shards are cut from it
    irr::scene::IAnimatedMesh* ballMesh = nullptr;   // the growth's marker ball
};

} // namespace zorvik
