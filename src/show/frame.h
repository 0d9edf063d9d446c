// SPDX-License-Identifier: MIT
#pragma once

#include "platform/frame_laps.h"

#include <irrlicht.h>

#include <functional>

namespace zorvik {

// Draws one frame of the show once the timeline has stepped: the black background over the whole window,
// then, in the window's largest centred rectangle of the cameras' aspect (core/letterbox.h), the registry's
// growth while the growth flag is set, the scene graph and the GUI. beforeShow, when given, runs after
// everything is drawn and before the frame is shown (the capture tool reads the back buffer there). laps,
// when given, takes the time of the growth registry's own work.
void drawFrame(irr::scene::ISceneManager* smgr, int clock, const std::function<void()>& beforeShow = nullptr,
               FrameLaps* laps = nullptr);

} // namespace zorvik
