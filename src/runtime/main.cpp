/*
 * Runs the whole show: it opens the window, builds the scene, starts the music and draws frames
 * until the track is over or the device stops running. The player's position is the only time
 * source: each turn of the loop feeds it to the frame clock, whose clock and delta then drive the
 * timeline before the frame is drawn.
 */
#include "runtime/demo_random.h"
#include "runtime/device_setup.h"
#include "runtime/event_receiver.h"
#include "runtime/frame.h"
#include "runtime/frame_clock.h"
#include "runtime/globals.h"
#include "runtime/player/wmp3.h"
#include "runtime/show_start.h"
#include "runtime/sound_wait.h"
#include "timeline/timeline.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zorvik;

int main() {
    seedDemoRandom(100);

    irr::IrrlichtDevice* created = createDemoDevice(desktopSize());
    if (!created) {
        std::fprintf(stderr,
                     "zorvik: cannot open a full-screen OpenGL window (is there a display with OpenGL?)\n");
        return 1;
    }

    MyEventReceiver evrc;
    const std::unique_ptr<Timeline> timeline = buildShow(created, &evrc);
    // The global device is set inside buildShow, so this line has to follow it.
    irr::scene::ISceneManager* smgr = device->getSceneManager();

    WMp3 wmp3;
    if (const std::string why = startMusic(wmp3); !why.empty()) {
        std::fprintf(stderr, "zorvik: the music did not start within %d s (%s); giving up\n",
                     soundWaitMs / 1000, why.c_str());
        leaveAtOnce(2);
    }

    FrameClock frameClock;
    while (device->run()) {
        // Read once a frame, so the end test and the clock work from the same position.
        const std::uint32_t position = wmp3.GetPosition();
        if (trackOver(position, wmp3.GetLength()))
            leaveAtOnce(0);
        frameClock.advance(static_cast<int>(position));
        timeline->step(frameClock.clock, frameClock.delta);
        drawFrame(smgr, frameClock.clock);
    }

    device->drop();
    return 0;
}
