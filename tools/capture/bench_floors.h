// SPDX-License-Identifier: MIT
#pragma once

// The two floors of the benchmark, drawn with the show's driver in the show's window: what a frame costs
// that draws nothing, and one that fills the window once with a picture.

#include <irrlicht.h>

#include <functional>

namespace zorvik {

// Wall time of one frame in ms: draw, then wait until the renderer has finished it.
double timeFrameMs(const std::function<void()>& draw);

// Median ms of frames that clear the back buffer and show it.
double emptyFrameMs(irr::video::IVideoDriver* driver);

// Frames that clear, draw one window-filling quad with a 512x512 picture in the engine's default material
// filtering (bilinear, mipmapped) and show it: the least a scene that covers the screen with a picture can
// cost. The benchmark draws them between the show's frames, so that each scene is set against the floor of
// its own minutes: the machine's speed moves over a run.
class FillFloor {
  public:
    // Makes the picture and draws a few frames untimed.
    explicit FillFloor(irr::video::IVideoDriver* driver);
    ~FillFloor();
    FillFloor(const FillFloor&) = delete;
    FillFloor& operator=(const FillFloor&) = delete;

    // Wall time of one such frame in ms.
    double frameMs();

  private:
    irr::video::IVideoDriver* driver_;
    irr::video::ITexture* picture_;
    irr::video::SMaterial material_;
};

} // namespace zorvik
