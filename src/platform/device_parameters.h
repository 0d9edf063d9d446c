// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// What both systems ask the engine for: an OpenGL device of that size, 32 bits, no stencil, no vertical sync,
// full screen as told.
inline irr::SIrrlichtCreationParameters demoDeviceParameters(irr::core::dimension2d<irr::u32> size,
                                                             bool fullScreen) {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = size;
    params.Bits = 32;
    params.Fullscreen = fullScreen;
    params.Stencilbuffer = false;
    params.Vsync = false;
    // The engine's informational lines (its version, the renderer, every texture it loads) are its own
    // business; its warnings and errors stay, for as long as the device lives.
    params.LoggingLevel = irr::ELL_WARNING;
    return params;
}

} // namespace zorvik
