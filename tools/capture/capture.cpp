// capture OUTDIR WIDTH HEIGHT FPS MS...
//
// Plays the show in a window of WIDTH x HEIGHT on a synthetic music clock (frame k at k * 1000 / FPS ms,
// no sound) and writes the first frame at or after each MS to OUTDIR/frame-MS.png. The engine timer follows
// the same clock, so every run gives the same pictures.

#include "runtime/demo_random.h"
#include "runtime/event_receiver.h"
#include "runtime/frame.h"
#include "runtime/frame_clock.h"
#include "runtime/globals.h"
#include "runtime/startup.h"
#include "scene/construction.h"
#include "timeline/timeline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zorvik;

namespace {

// Reads the frame just drawn from the back buffer (the front buffer reads black under Mesa) and writes it
// top row first.
void savePicture(int width, int height, const std::string& path) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    std::vector<unsigned char> flipped(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[(height - 1 - y) * stride], stride, &flipped[y * stride]);
    irr::video::IImage* image = driver->createImageFromData(
        irr::video::ECF_R8G8B8,
        irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(width), static_cast<irr::u32>(height)),
        flipped.data(), false, false);
    if (!driver->writeImageToFile(image, path.c_str()))
        std::fprintf(stderr, "capture: cannot write %s\n", path.c_str());
    image->drop();
}

int usage() {
    std::fprintf(stderr, "usage: capture OUTDIR WIDTH HEIGHT FPS MS...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6)
        return usage();
    const std::string outDir = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int fps = std::atoi(argv[4]);
    std::vector<int> moments;
    for (int i = 5; i < argc; ++i)
        moments.push_back(std::atoi(argv[i]));
    std::sort(moments.begin(), moments.end());
    if (width <= 0 || height <= 0 || fps <= 0 || moments.front() < 0)
        return usage();

    seedDemoRandom(100);
    irr::IrrlichtDevice* created = irr::createDevice(
        irr::video::EDT_OPENGL,
        irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(width), static_cast<irr::u32>(height)), 32,
        false, false, false, nullptr);
    if (!created) {
        std::fprintf(stderr, "capture: no OpenGL window (is DISPLAY set to a screen with GLX?)\n");
        return 1;
    }
    MyEventReceiver receiver;
    setUpDevice(created, &receiver);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    createQuadBuffer();

    Timeline timeline(smgr, buildScene(device, smgr, driver, guienv));
    timeline.prepare();

    irr::ITimer* timer = device->getTimer();
    timer->stop();
    FrameClock frameClock;
    std::size_t next = 0;
    for (int k = 0; next < moments.size() && device->run(); ++k) {
        frameClock.advance(static_cast<int>(static_cast<long long>(k) * 1000 / fps));
        const int clock = frameClock.clock;
        timer->setTime(static_cast<irr::u32>(clock));
        timeline.step(clock, frameClock.delta);
        drawFrame(smgr, clock, [&] {
            for (; next < moments.size() && clock >= moments[next]; ++next)
                savePicture(width, height, outDir + "/frame-" + std::to_string(moments[next]) + ".png");
        });
    }
    device->drop();
    return 0;
}
