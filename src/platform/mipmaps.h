// SPDX-License-Identifier: MIT
#pragma once

// Mipmaps made on the CPU while the pictures become textures. Left to itself the OpenGL driver makes them
// on the graphics side at every load, which a software renderer does by compiling shaders for it first:
// that used to be most of the time from start to the first frame.

#include <irrlicht.h>

#include <functional>
#include <vector>

namespace zorvik {

// The levels below a picture of A8R8G8B8 texels, from half its size (rounded down, at least 1) down to
// 1 x 1, packed one after the other as the engine takes them. Each texel is what a bilinear sample of the
// level above gives under its centre, rounded: the mean of 2 x 2 texels where a side halves exactly, and
// an odd side spread evenly, so that every level shows the whole picture, as the renderer's own do.
std::vector<irr::u32> mipmapLevels(const irr::u32* texels, irr::u32 width, irr::u32 height);

// Calls visit(texels, width, height, level) for the picture itself (level 0) and then each level of below,
// as mipmapLevels packs them, down to level deepest or to 1 x 1, whichever comes first.
void forEachLevel(const irr::u32* texels, irr::u32 width, irr::u32 height, const std::vector<irr::u32>& below,
                  int deepest, const std::function<void(const irr::u32*, irr::u32, irr::u32, int)>& visit);

// The levels below a picture of 24 or 32 bits, or of 16 bits, from its texels widened to 32 bits as the
// engine widens them; empty for any other picture. Reads no state of the driver but its image making, so
// it can run on another thread while the driver draws.
std::vector<irr::u32> pictureLevels(irr::video::IVideoDriver* driver, irr::video::IImage* picture);

// The texture of that name from a decoded picture. Where the engine makes the texture at the picture's own
// size in 32-bit texels, its mipmaps are made here, or taken from madeLevels when pictureLevels made them
// before (they are moved out); any other picture is left to the engine's own way.
irr::video::ITexture* addPictureTexture(irr::video::IVideoDriver* driver, const irr::io::path& name,
                                        irr::video::IImage* picture,
                                        std::vector<irr::u32>* madeLevels = nullptr);

} // namespace zorvik
