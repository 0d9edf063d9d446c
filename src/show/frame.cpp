// SPDX-License-Identifier: MIT
#include "show/frame.h"

#include "core/letterbox.h"
#include "growth/registry.h"
#include "platform/globals.h"

namespace zorvik {
namespace {

// Every camera keeps the show's aspect, so the picture goes into the largest rectangle of that shape the
// window holds, whatever its shape and however often it changes; the rest stays as cleared.
void useLetterbox(irr::video::IVideoDriver* videoDriver) {
    const irr::core::dimension2d<irr::u32> screen = videoDriver->getScreenSize();
    const irr::core::rect<irr::s32> area = letterbox(screen, aspectRatio);
    if (area.getArea() == 0)
        return;
    const irr::core::rect<irr::s32> whole(0, 0, static_cast<irr::s32>(screen.Width),
                                          static_cast<irr::s32>(screen.Height));
    // The engine skips a viewport equal to the one it holds, but a resize of the window sets OpenGL's to the
    // whole window behind it, keeping what it holds unless that was the whole window.
    if (area != whole && videoDriver->getViewPort() == area)
        videoDriver->setViewPort(whole);
    videoDriver->setViewPort(area);
}

} // namespace

void drawFrame(irr::scene::ISceneManager* smgr, int clock, const std::function<void()>& beforeShow,
               FrameLaps* laps) {
    // The whole window, bars included, is cleared on every frame.
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    useLetterbox(driver);
    if (growthFlag)
        growthPass(static_cast<irr::f32>(clock), laps);
    smgr->drawAll();
    guienv->drawAll();
    if (beforeShow)
        beforeShow();
    driver->endScene();
}

} // namespace zorvik
