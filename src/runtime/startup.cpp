/*
 * Prepares a new device for the show: it fills the shared globals, sets up the window, and makes
 * the first frame and the shared quad. setUpDevice must run before drawBlackFrame, which draws
 * through the driver and guienv it stores.
 */
#include "runtime/startup.h"

#include "runtime/globals.h"
#include "runtime/resource_archive.h"

namespace zorvik {

void setUpDevice(irr::IrrlichtDevice* newDevice, irr::IEventReceiver* receiver) {
    device = newDevice;
    guienv = device->getGUIEnvironment();
    device->setResizable(true);
    device->getCursorControl()->setVisible(false);
    device->setWindowCaption(windowCaption);
    device->setEventReceiver(receiver);
    driver = device->getVideoDriver();
    addResourceArchive(device);
}

void drawBlackFrame(irr::scene::ISceneManager* smgr) {
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    smgr->drawAll();
    guienv->drawAll();
    driver->endScene();
}

void createQuadBuffer() {
    auto* buffer = new irr::scene::CMeshBuffer<irr::video::S3DVertex>();
    irr::video::S3DVertex triverts[4];
    // Two triangles that share the edge between corners 0 and 2.
    const irr::u16 triinds[6] = {0, 1, 2, 2, 3, 0};
    buffer->append(triverts, 4, triinds, 6);
    // The global keeps the reference from new, so nothing is dropped here.
    quadBuffer = buffer;
}

} // namespace zorvik
