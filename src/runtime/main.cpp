#include "runtime/demo_random.h"
#include "runtime/device_setup.h"
#include "runtime/event_receiver.h"
#include "runtime/frame.h"
#include "runtime/frame_clock.h"
#include "runtime/globals.h"
#include "runtime/player/wmp3.h"
#include "runtime/resources.h"
#include "runtime/sound_wait.h"
#include "runtime/startup.h"
#include "scene/construction.h"
#include "timeline/timeline.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zorvik;

int main() {
    seedDemoRandom(100);

    const irr::core::dimension2d<irr::u32> size = desktopSize();
    irr::IrrlichtDevice* created = createDemoDevice(size);
    if (!created) {
        std::fprintf(stderr,
                     "zorvik: cannot open a full-screen OpenGL window (is there a display with OpenGL?)\n");
        return 1;
    }

    MyEventReceiver evrc;
    setUpDevice(created, &evrc);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    createQuadBuffer();

    Timeline timeline(smgr, buildScene(device, smgr, driver, guienv));
    timeline.prepare();

    // The music start: the whole embedded track, from bar 0.
    const ResourceBytes music = findResource("music.mp3", "MP3");
    constexpr int startBar = 0;
    WMp3 wmp3;
    wmp3.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, music.size);
    const std::string openError = wmp3.GetError();
    wmp3.SeekM(static_cast<std::uint32_t>(startBar * bar));
    wmp3.Play();
    FrameClock frameClock;
    if (!waitForSound(wmp3, soundWaitMs)) {
        const std::string why = openError.empty() ? "the sound output played nothing" : openError;
        std::fprintf(stderr, "zorvik: the music did not start within %d s (%s); giving up\n",
                     soundWaitMs / 1000, why.c_str());
        leaveAtOnce(2);
    }

    while (device->run()) {
        const std::uint32_t position = wmp3.GetPosition();
        if (trackOver(position, wmp3.GetLength()))
            leaveAtOnce(0);
        frameClock.advance(static_cast<int>(position));
        timeline.step(frameClock.clock, frameClock.delta);
        drawFrame(smgr, frameClock.clock);
    }

    device->drop();
    return 0;
}
