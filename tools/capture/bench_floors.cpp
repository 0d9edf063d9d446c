// SPDX-License-Identifier: MIT
#include "bench_floors.h"

#include "bench_figures.h"
#include "platform/player/monotonic.h"

#include <GL/gl.h>

#include <vector>

namespace zorvik {
namespace {

// Times single frames drawn with the given driver, from the start of drawing until glFinish
// returns. Everything goes through timeFrameMs: emptyFrameMs repeats it and takes a median, while
// FillFloor times one frame per call, so that the caller can spread them over a run. The driver
// must outlive a FillFloor, whose destructor hands the texture back to it.
constexpr int warmUpFrames = 30;
constexpr int timedFrames = 240;

double medianFrameMs(const std::function<void()>& draw) {
    // These times are thrown away, so that one-off costs of the first frames stay out of the
    // median.
    for (int i = 0; i < warmUpFrames; ++i)
        timeFrameMs(draw);
    std::vector<double> times;
    times.reserve(timedFrames);
    for (int i = 0; i < timedFrames; ++i)
        times.push_back(timeFrameMs(draw));
    return percentiles(times).median;
}

// A picture with detail everywhere, so that no part of the quad is cheaper to fill than another.
irr::video::ITexture* makeFillPicture(irr::video::IVideoDriver* driver) {
    constexpr irr::u32 side = 512;
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(side, side));
    for (irr::u32 y = 0; y < side; ++y)
        for (irr::u32 x = 0; x < side; ++x)
            image->setPixel(x, y, irr::video::SColor(255, x / 2, y / 2, (x ^ y) & 255));
    irr::video::ITexture* texture = driver->addTexture("bench fill picture", image);
    // createImage gave this function a reference of its own, which ends here; the texture stays
    // with the driver.
    image->drop();
    return texture;
}

} // namespace

double timeFrameMs(const std::function<void()>& draw) {
    const std::int64_t start = monotonicNs();
    draw();
    // OpenGL may return from drawing calls before the work is done, so the clock is read only
    // after this wait.
    glFinish();
    return static_cast<double>(monotonicNs() - start) / 1e6;
}

double emptyFrameMs(irr::video::IVideoDriver* driver) {
    return medianFrameMs([&] {
        driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        driver->endScene();
    });
}

FillFloor::FillFloor(irr::video::IVideoDriver* driver) : driver_(driver), picture_(makeFillPicture(driver)) {
    material_.setTexture(0, picture_);
    material_.Lighting = false;
    // With culling off, the winding of the corners does not matter.
    material_.BackfaceCulling = false;
    // Its program is built before the first frame that counts.
    for (int i = 0; i < warmUpFrames; ++i)
        frameMs();
}

FillFloor::~FillFloor() {
    driver_->removeTexture(picture_);
}

double FillFloor::frameMs() {
    // With every transform the identity the corners are in clip space: the quad covers the window exactly.
    static const irr::video::SColor white(255, 255, 255, 255);
    static const irr::video::S3DVertex corners[4] = {
        {-1.0f, -1.0f, 0.5f, 0.0f, 0.0f, -1.0f, white, 0.0f, 1.0f},
        {1.0f, -1.0f, 0.5f, 0.0f, 0.0f, -1.0f, white, 1.0f, 1.0f},
        {1.0f, 1.0f, 0.5f, 0.0f, 0.0f, -1.0f, white, 1.0f, 0.0f},
        {-1.0f, 1.0f, 0.5f, 0.0f, 0.0f, -1.0f, white, 0.0f, 0.0f},
    };
    static const irr::u16 indices[6] = {0, 1, 2, 2, 3, 0};
    return timeFrameMs([&] {
        driver_->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        // Set anew for each frame, since the show draws in between with transforms of its own.
        driver_->setTransform(irr::video::ETS_PROJECTION, irr::core::IdentityMatrix);
        driver_->setTransform(irr::video::ETS_VIEW, irr::core::IdentityMatrix);
        driver_->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
        driver_->setMaterial(material_);
        driver_->drawIndexedTriangleList(corners, 4, indices, 2);
        driver_->endScene();
    });
}

} // namespace zorvik
