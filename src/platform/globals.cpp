// SPDX-License-Identifier: MIT
#include "platform/globals.h"

namespace zorvik {

irr::IrrlichtDevice* device = nullptr;
irr::video::IVideoDriver* driver = nullptr;
irr::gui::IGUIEnvironment* guienv = nullptr;

int panelCounter = firstPanelNumber;

int sidx = 0;

bool growthFlag = false;
irr::core::vector3df focusPoint(0.0f, 0.0f, 0.0f);

irr::scene::IAnimatedMesh* sphereMesh = nullptr;
irr::scene::IAnimatedMesh* ballMesh = nullptr;
irr::scene::SMeshBuffer* quadBuffer = nullptr;

std::uint32_t randomState = 0;

void resetGlobals() {
    device = nullptr;
    driver = nullptr;
    guienv = nullptr;
    panelCounter = firstPanelNumber;
    sidx = 0;
    growthFlag = false;
    focusPoint.set(0.0f, 0.0f, 0.0f);
    sphereMesh = nullptr;
    ballMesh = nullptr;
    if (quadBuffer)
        quadBuffer->drop();
    quadBuffer = nullptr;
    randomState = 0;
}

} // namespace zorvik
