// SPDX-License-Identifier: MIT
#include "platform/globals.h"

namespace zorvik {

// Defines the shared engine pointers, null until assigned; clearing them releases nothing in the
// engine.
irr::IrrlichtDevice* device = nullptr;
irr::video::IVideoDriver* driver = nullptr;
irr::gui::IGUIEnvironment* guienv = nullptr;

void clearEngineHandles() {
    device = nullptr;
    driver = nullptr;
    guienv = nullptr;
}

} // namespace zorvik
