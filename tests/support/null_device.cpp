// SPDX-License-Identifier: MIT
#include "support/null_device.h"

#include "platform/globals.h"
#include "platform/resource_archive.h"
#include "platform/resources.h"

namespace zorvik::testing {

// Provides the engine device that tests run on and keeps its log in memory. Set-up creates a NULL
// device with the log as event receiver, and useTestDevice makes it the one behind the engine
// globals. Returning true here marks a log line as handled, so the engine does not print it as
// well.
bool LogCapture::OnEvent(const irr::SEvent& event) {
    if (event.EventType != irr::EET_LOG_TEXT_EVENT)
        return false;
    lines.emplace_back(event.LogEvent.Text);
    return true;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(fragment) != std::string::npos;
    return n;
}

void useTestDevice(irr::IrrlichtDevice* testDevice) {
    testDevice->getLogger()->setLogLevel(irr::ELL_INFORMATION);
    device = testDevice;
    driver = testDevice->getVideoDriver();
    guienv = testDevice->getGUIEnvironment();
    addResourceArchive(testDevice);
}

void NullDeviceTest::SetUp() {
    useResourceTable(nullptr, 0);
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.EventReceiver = &log;
    nullDevice = irr::createDeviceEx(params);
    ASSERT_NE(nullDevice, nullptr);
    useTestDevice(nullDevice);
    smgr = nullDevice->getSceneManager();
    log.lines.clear();
}

bool NullDeviceTest::inScene(const irr::scene::ISceneNode* node) const {
    // The walk starts at the node itself, so the root counts as in the scene and a null node does
    // not.
    for (const irr::scene::ISceneNode* n = node; n; n = n->getParent())
        if (n == smgr->getRootSceneNode())
            return true;
    return false;
}

void NullDeviceTest::TearDown() {
    clearEngineHandles();
    useResourceTable(nullptr, 0);
    if (nullDevice)
        nullDevice->drop();
}

} // namespace zorvik::testing
