// SPDX-License-Identifier: MIT
#pragma once

#include "platform/frame_laps.h"

#include <irrlicht.h>

#include <functional>

namespace zorvik {

struct ShowState;

// Draws one frame of the show once the timeline has stepped: the black background over the whole window,
// then, in the window's largest centred rectangle of the cameras' aspect (core/letterbox.h), the run's growth
// while its growth flag is set, the scene graph and the GUI. beforeShow, when given, runs after everything is
// drawn and before the frame is shown (the capture tool reads the back buffer there). laps, when given, takes
// the time of the growth registry's own work.
void drawFrame(irr::scene::ISceneManager* smgr, ShowState& show, int clock,
               const std::function<void()>& beforeShow = nullptr, FrameLaps* laps = nullptr);

} // namespace zorvik
