// SPDX-License-Identifier: MIT
#include "offline_show.h"

#include "downsample.h"
#include "log_receiver.h"

#include "platform/device_setup.h"
#include "platform/globals.h"
#include "platform/player/monotonic.h"
#include "show/frame.h"
#include "show/show_run.h"
#include "timeline/show_state.h"
#include "timeline/timeline.h"

#include <GL/gl.h>

#include <algorithm>

namespace zorvik {
namespace {

// Off screen, the window only holds the OpenGL context.
constexpr irr::u32 contextWindowWidth = 64;
constexpr irr::u32 contextWindowHeight = 36;

// The largest width and height this OpenGL draws into: its largest texture, depth buffer and viewport.
int largestSide() {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({texture, renderbuffer, viewport[0], viewport[1]});
}

std::string sizeText(long width, long height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

std::unique_ptr<OfflineShow> OfflineShow::open(const Canvas& canvas, UnreadFrames unreadFrames,
                                               std::string& error) {
    const int width = canvas.offScreen ? static_cast<int>(contextWindowWidth) : canvas.width;
    const int height = canvas.offScreen ? static_cast<int>(contextWindowHeight) : canvas.height;
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize.set(static_cast<irr::u32>(width), static_cast<irr::u32>(height));
    params.Bits = 32;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    // The depth of the X visual the show gets; the render target takes its depth buffer from here, and the
    // engine's default of 16 bits puts the shards and the branches in a different order.
    params.ZBufferBits = 24;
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
        error = "cannot open an OpenGL window for a " + sizeText(canvas.width, canvas.height) +
                " picture (is DISPLAY set to an X display with OpenGL?)";
        return nullptr;
    }

    std::unique_ptr<OfflineShow> show(new OfflineShow);
    show->unreadFrames = unreadFrames;
    show->state = std::move(started.state);
    show->canvas = canvas;
    show->timeline = std::move(started.timeline);
    // The pictures are read at the size the window was made.
    device->setResizable(false);
    if (!canvas.offScreen)
        return show;

    const long drawnWidth = static_cast<long>(canvas.width) * canvas.supersample;
    const long drawnHeight = static_cast<long>(canvas.height) * canvas.supersample;
    const std::string drawn =
        sizeText(drawnWidth, drawnHeight) + " pixels" +
        (canvas.supersample > 1 ? " (" + sizeText(canvas.width, canvas.height) + " supersampled " +
                                      std::to_string(canvas.supersample) + " times)"
                                : std::string());
    if (const int largest = largestSide(); drawnWidth > largest || drawnHeight > largest) {
        error = "cannot draw " + drawn + ": the OpenGL here draws at most " + sizeText(largest, largest);
        return nullptr;
    }
    irr::video::IVideoDriver* videoDriver = device->getVideoDriver();
    show->target = withEngineLogOnStderr([&] {
        return videoDriver->addRenderTargetTexture(
            irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(drawnWidth),
                                             static_cast<irr::u32>(drawnHeight)),
            "capture", irr::video::ECF_A8R8G8B8);
    });
    if (!show->target) {
        error =
            "cannot draw " + drawn + ": OpenGL could not make a render target of that size (out of memory?)";
        return nullptr;
    }
    if (canvas.supersample > 1)
        show->samples.resize(static_cast<std::size_t>(drawnWidth) * drawnHeight * 4);
    return show;
}

void OfflineShow::readPicture(Picture& picture) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!target) {
        // The front buffer reads black under Mesa; the back buffer holds the frame until it is shown.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        return;
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (canvas.supersample == 1) {
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        return;
    }
    glReadPixels(0, 0, picture.width * canvas.supersample, picture.height * canvas.supersample, GL_RGBA,
                 GL_UNSIGNED_BYTE, samples.data());
    boxDownsample(samples, canvas.supersample, picture);
}

OfflineShow::~OfflineShow() {
    timeline.reset();
    if (target)
        device->getVideoDriver()->setRenderTarget(nullptr, false, false);
    device->drop();
    device = nullptr;
}

void OfflineShow::nextRound() {
    // The new round's animators take their start from the timer, as the first round's did.
    device->getTimer()->setTime(0);
    StartedShow round;
    round.device = device;
    round.state = std::move(state);
    round.timeline = std::move(timeline);
    restartShow(round, nullptr);
    state = std::move(round.state);
    timeline = std::move(round.timeline);
    frameClock = FrameClock();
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
    // Anything that set another target since is undone; the same target again costs nothing.
    if (target)
        device->getVideoDriver()->setRenderTarget(target, false, false);
    frameClock.advance(clock);
    device->getTimer()->setTime(static_cast<irr::u32>(frameClock.clock));
    const std::int64_t stepStart = laps ? monotonicNs() : 0;
    timeline->step(frameClock.clock, frameClock.delta);
    if (laps)
        laps->timelineNs = monotonicNs() - stepStart;
    drawFrame(
        device->getSceneManager(), *state, frameClock.clock,
        [&] {
            if (picture)
                readPicture(*picture);
        },
        laps);
    return true;
}

} // namespace zorvik
