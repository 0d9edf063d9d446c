// SPDX-License-Identifier: MIT
#pragma once

// The two floors of the benchmark, drawn with the show's driver in the show's window before the show runs:
// what a frame costs that draws nothing, and one that fills the window once with a picture.

#include <irrlicht.h>

#include <functional>

namespace zorvik {

// Wall time of one frame in ms: draw, then wait until the renderer has finished it.
double timeFrameMs(const std::function<void()>& draw);

// Median ms of frames that clear the back buffer and show it.
double emptyFrameMs(irr::video::IVideoDriver* driver);

// Median ms of frames that clear, draw one window-filling quad with a 512x512 picture in the engine's
// default material filtering (bilinear, mipmapped) and show it.
double fillFloorMs(irr::video::IVideoDriver* driver);

} // namespace zorvik
