// SPDX-License-Identifier: MIT
#pragma once

#include "support/null_device.h"
#include "support/scene_resources.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>
#include <string>
#include <vector>

namespace zorvik::testing {

// One frame as read back from the GL back buffer, top row first, three bytes (red, green, blue) a pixel.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const {
        return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    }
};

// A windowed OpenGL device on the X display of the test run (scripts/test provides one), with the engine
// handles pointing at it, a fresh show state, and the stand-in pictures in place of the embedded ones.
// Skips without a display.
class GlSceneTest : public ::testing::Test {
  protected:
    static constexpr int width = 640;
    static constexpr int height = 360;

    void SetUp() override;
    void TearDown() override;

    // Draws one frame as the show's loop does and reads it back before it is shown: the front buffer
    // reads back black under Mesa.
    Frame drawFrame();

    bool savePng(const Frame& frame, const std::string& path);

    ShowState showState;
    GrowthState& growth = showState.growth;
    irr::IrrlichtDevice* glDevice = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    LogCapture log;
    std::unique_ptr<SceneResources> resources;
};

} // namespace zorvik::testing
