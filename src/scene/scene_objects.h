// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The twelve picture textures, loaded once during scene construction in this order.
struct PictureTextures {
    irr::video::ITexture* jb1 = nullptr;
    irr::video::ITexture* jb2 = nullptr;
    irr::video::ITexture* jb3 = nullptr;
    irr::video::ITexture* jb4 = nullptr;
    irr::video::ITexture* jb5 = nullptr;
    irr::video::ITexture* jb6 = nullptr;
    irr::video::ITexture* jb7 = nullptr;
    irr::video::ITexture* jb8 = nullptr;
    irr::video::ITexture* jb10 = nullptr;
    irr::video::ITexture* jb13 = nullptr;
    irr::video::ITexture* jb12 = nullptr;
    irr::video::ITexture* astzeug1 = nullptr;
};

// Everything scene construction builds that the cue timeline later changes. The sphere and ball meshes,
// the quad buffer, the aspect ratio, the room constants and the panel counter are process-wide (globals.h).
struct SceneObjects {
    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::gui::IGUIFont* titleFont = nullptr;
    irr::scene::IBillboardTextSceneNode* titleNode = nullptr;
    irr::scene::IBillboardTextSceneNode* secondTitleNode = nullptr;
    irr::scene::IBillboardTextSceneNode* thirdTitleNode = nullptr;
    PictureTextures pictures;
    irr::scene::ISceneNode* roomNode = nullptr; // detached, holding one extra reference until attached
    irr::scene::ISceneNode* skyDome = nullptr;
    irr::scene::ISceneNodeAnimator* rotationAnimator = nullptr;
    irr::scene::IAnimatedMeshSceneNode* litSphere = nullptr;
};

} // namespace zorvik
