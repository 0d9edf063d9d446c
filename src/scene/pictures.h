// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"

#include <irrlicht.h>

#include <array>

namespace zorvik {

constexpr int galleryCount = 10;
using Gallery = std::array<irr::video::ITexture*, galleryCount>;

// Starts decoding the twelve pictures, in the order loadPictureTextures takes them, on a thread of their own.
void startDecodingPictures();

// Loads the twelve picture textures from the embedded images, always in the same order.
PictureTextures loadPictureTextures();

// The ten pictures that hang in the room, in the order they hang.
Gallery galleryOf(const PictureTextures& pictures);

// The picture sky all about the camera: a full sphere (the engine caps the sphere share at a whole one)
// with the picture wrapped once around it.
irr::scene::ISceneNode* addSkyDome(irr::scene::ISceneManager* smgr, irr::video::ITexture* picture);

} // namespace zorvik
