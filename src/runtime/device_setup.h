#pragma once

#include <irrlicht.h>

namespace zorvik {

// The desktop's size in pixels: the engine's video-mode list, or the X screen where that list is empty
// (X servers without the video-mode extension). 0 x 0 when there is no display.
irr::core::dimension2d<irr::u32> desktopSize();

// The full-screen OpenGL device at that size: 32 bits, no stencil, no vertical sync. Where the engine could
// not switch modes and fell back to a window, the window manager is asked to show it full screen. With
// fullScreen false, an ordinary window of that size instead. Null when no device can be made (no display,
// no OpenGL).
irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen = true);

// Ends the process at once with that status, without tearing anything down, but leaves the desktop as it
// was: where the engine switched the video mode it is switched back first.
[[noreturn]] void leaveAtOnce(int status);

// Runs f with the process's standard output sent to standard error: the engine prints its log there, and
// standard output is kept for the stem trace alone.
template <typename F> auto withEngineLogOnStderr(F f) -> decltype(f());

} // namespace zorvik

#include "runtime/device_setup_inl.h"
