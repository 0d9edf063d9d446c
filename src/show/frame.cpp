// SPDX-License-Identifier: MIT
#include "show/frame.h"

#include "growth/registry.h"
#include "platform/globals.h"
#include "timeline/show_state.h"

namespace zorvik {

void drawFrame(irr::scene::ISceneManager* smgr, ShowState& show, int clock,
               const std::function<void()>& beforeShow, FrameLaps* laps) {
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    if (show.growth.growthFlag)
        growthPass(show.growth, driver, static_cast<irr::f32>(clock), laps);
    smgr->drawAll();
    guienv->drawAll();
    if (beforeShow)
        beforeShow();
    driver->endScene();
}

} // namespace zorvik
