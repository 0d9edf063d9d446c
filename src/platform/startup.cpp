// SPDX-License-Identifier: MIT
#include "platform/startup.h"

#include "platform/device_setup.h"
#include "platform/globals.h"
#include "platform/resource_archive.h"

namespace zorvik {

void setUpDevice(irr::IrrlichtDevice* newDevice, irr::IEventReceiver* receiver) {
    device = newDevice;
    guienv = device->getGUIEnvironment();
    device->setResizable(true);
    device->getCursorControl()->setVisible(false);
    device->setWindowCaption(windowCaption);
    device->setEventReceiver(receiver);
    driver = device->getVideoDriver();
    // Every mesh that asks for a GPU buffer gets one, the four-cornered panels and planes too: the engine's
    // default leaves meshes under 500 vertices in client memory, sent again on every draw.
    driver->setMinHardwareBufferVertexCount(0);
    addResourceArchive(device);
    startSettlingDemoWindow(newDevice);
}

void drawBlackFrame(irr::scene::ISceneManager* smgr) {
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    smgr->drawAll();
    guienv->drawAll();
    driver->endScene();
}

void createQuadBuffer() {
    quadBuffer = new irr::scene::SMeshBuffer();
}

} // namespace zorvik
