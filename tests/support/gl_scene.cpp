// SPDX-License-Identifier: MIT
#include "support/gl_scene.h"

#include "platform/globals.h"
#include "platform/resources.h"

#include <GL/gl.h>

#include <algorithm>

#include <cstdlib>

namespace zorvik::testing {

void GlSceneTest::SetUp() {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display with OpenGL (scripts/test runs the tests under xvfb-run)";
    useResourceTable(nullptr, 0);
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
    params.Bits = 24;
    params.EventReceiver = &log;
    glDevice = irr::createDeviceEx(params);
    if (!glDevice) {
        std::string said;
        for (const std::string& line : log.lines)
            said += "\n  " + line;
        FAIL() << "no OpenGL device on " << std::getenv("DISPLAY") << "; the engine said:" << said;
    }
    useTestDevice(glDevice);
    smgr = glDevice->getSceneManager();
    resources = std::make_unique<SceneResources>(glDevice);
    resources->install();
    log.lines.clear();
}

// GoogleTest runs this after a skipped or failed set-up too, so resources and glDevice may still
// be null here.
void GlSceneTest::TearDown() {
    resources.reset();
    clearEngineHandles();
    useResourceTable(nullptr, 0);
    if (glDevice)
        glDevice->drop();
}

Frame GlSceneTest::drawFrame() {
    irr::video::IVideoDriver* videoDriver = glDevice->getVideoDriver();
    videoDriver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    smgr->drawAll();
    glDevice->getGUIEnvironment()->drawAll();

    Frame frame;
    const irr::core::dimension2d<irr::u32> size = videoDriver->getScreenSize();
    frame.width = static_cast<int>(size.Width);
    frame.height = static_cast<int>(size.Height);
    std::vector<unsigned char> bottomUp(3 * size.Width * size.Height);
    glReadBuffer(GL_BACK);
    // Packs the rows without padding: under GL's default alignment of 4, a 641-pixel row of 1923
    // bytes would take 1924 and shift the rows after it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    videoDriver->endScene();

    const std::size_t row = 3 * size.Width;
    frame.rgb.resize(bottomUp.size());
    // GL delivers the bottom row first, so with 360 rows output row 0 comes from row 359.
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(&bottomUp[(frame.height - 1 - y) * row], row, &frame.rgb[y * row]);
    return frame;
}

bool GlSceneTest::savePng(const Frame& frame, const std::string& path) {
    irr::video::IVideoDriver* videoDriver = glDevice->getVideoDriver();
    // The first false makes the image copy the pixels, so frame keeps its own.
    irr::video::IImage* image = videoDriver->createImageFromData(
        irr::video::ECF_R8G8B8,
        irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(frame.width),
                                         static_cast<irr::u32>(frame.height)),
        const_cast<unsigned char*>(frame.rgb.data()), false, false);
    const bool written = videoDriver->writeImageToFile(image, path.c_str());
    image->drop();
    return written;
}

} // namespace zorvik::testing
