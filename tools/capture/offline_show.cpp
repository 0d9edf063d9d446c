// SPDX-License-Identifier: MIT
#include "offline_show.h"

#include "log_receiver.h"

#include "platform/device_setup.h"
#include "platform/globals.h"
#include "platform/player/monotonic.h"
#include "show/frame.h"
#include "show/show_start.h"
#include "timeline/timeline.h"

#include <GL/gl.h>

namespace zorvik {
namespace {

void readBackBuffer(Picture& picture) {
    // The front buffer reads black under Mesa; the back buffer holds the frame until it is shown.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
}

} // namespace

std::unique_ptr<OfflineShow> OfflineShow::open(int width, int height, UnreadFrames unreadFrames,
                                               std::string& error) {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize.set(static_cast<irr::u32>(width), static_cast<irr::u32>(height));
    params.Bits = 32;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    // Texture loading and the like are the engine's business; a capture reports only what went wrong.
    params.LoggingLevel = irr::ELL_WARNING;
    const auto makeDevice = [&]() -> irr::IrrlichtDevice* {
        irr::IrrlichtDevice* created = withEngineLogOnStderr([&] { return irr::createDeviceEx(params); });
        if (created) {
            // The animators take their start from the timer when they are made: it stands still at 0 from
            // here on and moves only with the frames' clock.
            created->getTimer()->stop();
            created->getTimer()->setTime(0);
        }
        return created;
    };
    // No player: the frames' clock comes from outside.
    StartedShow started = startShow(makeDevice, &captureLogReceiver, nullptr);
    if (!started.timeline) {
        error = "cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                " OpenGL window (is DISPLAY set to an X display with OpenGL?)";
        return nullptr;
    }

    std::unique_ptr<OfflineShow> show(new OfflineShow);
    show->unreadFrames = unreadFrames;
    show->timeline = std::move(started.timeline);
    // The pictures are read at the size the window was made.
    device->setResizable(false);
    return show;
}

OfflineShow::~OfflineShow() {
    timeline.reset();
    device->drop();
    device = nullptr;
}

bool OfflineShow::draw(int clock, Picture* picture, FrameLaps* laps) {
    if (!device->run())
        return false;
    // A frame nobody reads still runs every step, so that all that accumulates from frame to frame is as in
    // a real run; only its pixels are left out, all but one, which spares the rasterizer nearly all of its
    // work. The engine sets the scissor only for clipped 2D drawing, which the show does not do, so the
    // frames that are read come out exactly as without it.
    if (picture || unreadFrames == UnreadFrames::drawInFull) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(0, 0, 1, 1);
        glEnable(GL_SCISSOR_TEST);
    }
    frameClock.advance(clock);
    device->getTimer()->setTime(static_cast<irr::u32>(frameClock.clock));
    const std::int64_t stepStart = laps ? monotonicNs() : 0;
    timeline->step(frameClock.clock, frameClock.delta);
    if (laps)
        laps->timelineNs = monotonicNs() - stepStart;
    drawFrame(
        device->getSceneManager(), frameClock.clock,
        [&] {
            if (picture)
                readBackBuffer(*picture);
        },
        laps);
    return true;
}

} // namespace zorvik
