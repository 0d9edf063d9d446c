// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// Lets the engine's file system open the embedded pictures by name, so that engine loaders that take only
// a path (the bitmap font) read them from the executable. Registers itself with the device's file system,
// which then owns it.
void addResourceArchive(irr::IrrlichtDevice* device);

} // namespace zorvik
