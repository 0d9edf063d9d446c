// SPDX-License-Identifier: MIT
#include "core/frame_clock.h"
#include "platform/device_setup.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/globals.h"
#include "platform/memory_exhaustion.h"
#include "platform/player/wave_out.h"
#include "platform/player/wmp3.h"
#include "platform/standard_streams.h"
#include "show/event_receiver.h"
#include "show/frame.h"
#include "show/options.h"
#include "show/show_start.h"
#include "show/sound_wait.h"
#include "timeline/timeline.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zorvik;

namespace {

// Runs the demo from its command line to its exit status. The options are read first, so help,
// version or a mistake is answered with no window opened. Then the device, scene and music are
// started, and a loop draws each frame at the position the player reports, so the picture follows
// the sound. Music that fails at the start or in a later round ends in this function: it names the
// wait in whole seconds (5000 / 1000 = 5) and leaves with status 2.
[[noreturn]] void giveUpOnTheMusic(const std::string& why) {
    std::fprintf(stderr, "zorvik: the music did not start within %d s (%s); giving up\n", soundWaitMs / 1000,
                 why.c_str());
    leaveAtOnce(2);
}

} // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    const DemoCommandLine line = parseDemoOptions({argv + 1, argv + argc});
    if (line.action != DemoAction::show)
        return answerWithoutShow(line);
    const DemoOptions& options = line.options;
    endOnDisplayLoss("zorvik: the connection to the display was lost; the show ends\n");
    endWhenMemoryRunsOut("zorvik: not enough memory for the show");
    // This must come before startShow, which already opens the track and plays it.
    if (options.mute)
        useWaveOutOpener(openSilentWaveOut);
    const irr::core::dimension2d<irr::u32> windowSize(options.windowSize.width, options.windowSize.height);
    MyEventReceiver evrc;
    WMp3 wmp3;
    StartedShow show = startShow(
        [&] { return options.window ? createDemoDevice(windowSize, false) : createFullScreenDemoDevice(); },
        &evrc, &wmp3,
        [&](StartStage stage) {
            // Over a window of the desktop the pointer stays the viewer's.
            if (stage == StartStage::sceneReady && options.window)
                device->getCursorControl()->setVisible(true);
        });
    // Without a device startShow returns before it touches the player, so this is checked ahead of
    // musicError.
    if (!show.timeline) {
        std::fprintf(stderr, "zorvik: cannot open %s OpenGL window (is there a display with OpenGL?)\n",
                     options.window ? "an" : "a full-screen");
        return 1;
    }
    if (!show.musicError.empty())
        giveUpOnTheMusic(show.musicError);

    // Every way out of the running show ends the loop below, which hears of it after the engine's events
    // or a frame at the latest, before the next frame is drawn.
    catchEndingSignals();
    FrameClock frameClock;
    bool closed = false;
    for (;;) {
        if (!show.device->run()) {
            closed = true;
            break;
        }
        if (evrc.escapePressed() || caughtSignal())
            break;
        // Read once per turn, so the end check and the frame use the same position.
        const std::uint32_t position = wmp3.GetPosition();
        if (trackOver(position, wmp3.GetLength())) {
            if (!options.loop)
                break;
            restartShow(show, &wmp3);
            if (!show.musicError.empty())
                giveUpOnTheMusic(show.musicError);
            // The old clock has followed the track to its end; the new round counts from the
            // beginning again.
            frameClock = FrameClock();
            // position still holds the finished round's value, so it is read anew before a frame
            // is drawn.
            continue;
        }
        playFrame(*show.timeline, frameClock, static_cast<int>(position));
    }

    // Checked first, so a caught signal decides the exit status even when the window closed as
    // well.
    if (caughtSignal())
        leaveBySignal(caughtSignal());
    if (!closed)
        leaveAtOnce(0);
    show.device->drop();
    return 0;
}
