// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The window and engine set-up of start-up on an existing device: stores the engine handles, makes the
// window resizable, hides the cursor, sets the caption, installs the receiver and serves the embedded
// pictures to the engine's file system. Meshes with a mapping hint are drawn from GPU buffers whatever their
// size. Making the window resizable maps it anew; the demo's own device is then put full screen with the
// keyboard, meanwhile (startSettlingDemoWindow).
void setUpDevice(irr::IrrlichtDevice* newDevice, irr::IEventReceiver* receiver);

// One frame with nothing but the black background, so the screen is dark while the scene loads.
void drawBlackFrame(irr::scene::ISceneManager* smgr);

// The growth batch's buffer, empty until the first draw pass. Never released.
void createQuadBuffer();

constexpr const wchar_t* windowCaption = L"Zorvik and Meranthea";

} // namespace zorvik
