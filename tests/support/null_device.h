// SPDX-License-Identifier: MIT
#pragma once

#include "timeline/show_state.h"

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

// Points the engine handles at a device made by a test and serves the embedded pictures to its file system,
// as start-up does.
void useTestDevice(irr::IrrlichtDevice* testDevice);

// A fresh NULL device per test with the engine handles pointing at it, and a fresh show state, as a run of
// the show starts with. Scene building, meshes, billboards, fonts from memory and the timer work; textures
// are 0x0 placeholders.
class NullDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the node hangs in this device's scene: its parents lead up to the root.
    bool inScene(const irr::scene::ISceneNode* node) const;

    ShowState showState;
    GrowthState& growth = showState.growth;
    irr::IrrlichtDevice* nullDevice = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    LogCapture log;
};

} // namespace zorvik::testing
