#include "runtime/demo_random.h"
#include "runtime/device_setup.h"
#include "runtime/event_receiver.h"
#include "runtime/frame.h"
#include "runtime/frame_clock.h"
#include "runtime/globals.h"
#include "runtime/startup.h"
#include "scene/construction.h"
#include "timeline/timeline.h"

#include <cstdio>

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

    // Until the player is in, the time since the first frame stands in for the music clock.
    irr::ITimer* timer = device->getTimer();
    const irr::u32 start = timer->getRealTime();
    FrameClock frameClock;
    while (device->run()) {
        frameClock.advance(static_cast<int>(timer->getRealTime() - start));
        timeline.step(frameClock.clock, frameClock.delta);
        drawFrame(smgr, frameClock.clock);
    }

    device->drop();
    return 0;
}
