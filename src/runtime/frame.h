// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

#include <cstdint>
#include <functional>

namespace zorvik {

// Where a frame's time went, for the benchmark: our own code, in ns, beside the engine's drawing.
struct FrameLaps {
    std::int64_t timelineNs = 0; // the timeline's step
    std::int64_t growthNs = 0;   // the growth registry's entries drawing into the batch and updating
};

// Draws one frame of the show once the timeline has stepped: the black background, the registry's growth
// while the growth flag is set, the scene graph and the GUI. beforeShow, when given, runs after everything
// is drawn and before the frame is shown (the capture tool reads the back buffer there). laps, when given,
// takes the time of the growth registry's own work.
void drawFrame(irr::scene::ISceneManager* smgr, int clock, const std::function<void()>& beforeShow = nullptr,
               FrameLaps* laps = nullptr);

} // namespace zorvik
