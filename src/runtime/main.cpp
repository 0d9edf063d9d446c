#include "runtime/demo_random.h"
#include "runtime/device_setup.h"
#include "runtime/event_receiver.h"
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
        std::fprintf(stderr, "zorvik: cannot open a full-screen OpenGL window (is there a display with OpenGL?)\n");
        return 1;
    }

    MyEventReceiver evrc;
    setUpDevice(created, &evrc);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    createQuadBuffer();

    Timeline timeline(smgr, buildScene(device, smgr, driver, guienv));
    timeline.prepare();

    // Until the music clock runs the frames show the scene as built.
    while (device->run())
        drawBlackFrame(smgr);

    device->drop();
    return 0;
}
