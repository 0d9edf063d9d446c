// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The process-wide sphere mesh ("sphere1", radius 5, 32 x 32) and the small marker ball mesh ("spheremol",
// radius 5, 5 x 5) in globals.h.
void makeSphereMeshes(irr::scene::ISceneManager* smgr);

struct LitSphere {
    irr::scene::ISceneNodeAnimator* rotationAnimator = nullptr; // the caller's reference, not yet added
    irr::scene::IAnimatedMeshSceneNode* node = nullptr;
    irr::s32 shaderMaterial = -1; // -1 when the driver has no ARB programs
};

// The textured sphere at the origin, lit per pixel by the ARB programs of sphere_programs.h, with the
// normal map on its second layer. Where the driver cannot build the programs the sphere is drawn solid and
// unlit, still showing its picture. Its rotation animator is made here and added by the caller.
LitSphere buildLitSphere(irr::scene::ISceneManager* smgr, irr::video::IVideoDriver* videoDriver,
                         irr::video::ITexture* picture);

} // namespace zorvik
