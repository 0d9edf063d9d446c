// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>
#include <vector>

namespace zorvik::testing {

// Collects the engine's log lines instead of printing them.
class LogCapture : public irr::IEventReceiver {
  public:
    bool OnEvent(const irr::SEvent& event) override;
    int count(const std::string& fragment) const;
    std::vector<std::string> lines;
};

// Points the demo's globals at a device made by a test, serves the embedded pictures to its file system and
// seeds the demo random generator as start-up does.
void useTestDevice(irr::IrrlichtDevice* testDevice);

// A fresh NULL device per test with the demo's globals reset and pointing at it. Scene building, meshes,
// billboards, fonts from memory and the timer work; textures are 0x0 placeholders.
class NullDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the node hangs in this device's scene: its parents lead up to the root.
    bool inScene(const irr::scene::ISceneNode* node) const;

    irr::IrrlichtDevice* nullDevice = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    LogCapture log;
};

} // namespace zorvik::testing
