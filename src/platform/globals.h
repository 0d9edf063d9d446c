// SPDX-License-Identifier: MIT
#pragma once

// The engine handles every subsystem reaches, and the fixed constants of the show. What a run of the show
// changes lives in its show state (timeline/show_state.h), made anew for every run.

#include "core/bars.h"

#include <irrlicht.h>

namespace zorvik {

// Engine handles, set by start-up (or a test) for the device the show runs on, and owned by the engine.
extern irr::IrrlichtDevice* device;
extern irr::video::IVideoDriver* driver;
extern irr::gui::IGUIEnvironment* guienv;

// Sets the three handles to none, once their device is gone.
void clearEngineHandles();

// Every camera uses this aspect ratio, whatever the proportions of the window.
constexpr irr::f32 aspectRatio = 16.0f / 9.0f;

// The gallery room: x from -50 to 50, floor at y = -5, ceiling at y = 5, floor and ceiling from z = -20 to 0.
constexpr irr::f32 roomWidth = 100.0f;
constexpr irr::f32 roomHeight = 10.0f;
constexpr irr::f32 roomDepth = 20.0f;

// Where the numbers of the textured panels' meshes ("test40", "test41", ...) start in a run.
constexpr int firstPanelNumber = 40;

} // namespace zorvik
