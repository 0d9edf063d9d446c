// SPDX-License-Identifier: MIT
#pragma once

// The demo's process-wide data: engine handles, the fixed constants of the show and the few values that
// several subsystems share. Everything here has the value shown at start; resetGlobals() restores it so
// that tests can replay start-up in one process.

#include "core/bars.h"

#include <irrlicht.h>

#include <cstdint>

namespace zorvik {

// Engine handles, set once at start-up and owned by the engine.
extern irr::IrrlichtDevice* device;
extern irr::video::IVideoDriver* driver;
extern irr::gui::IGUIEnvironment* guienv;

// Every camera uses this aspect ratio, whatever the proportions of the window.
constexpr irr::f32 aspectRatio = 16.0f / 9.0f;

// The gallery room: x from -50 to 50, floor at y = -5, ceiling at y = 5, floor and ceiling from z = -20 to 0.
constexpr irr::f32 roomWidth = 100.0f;
constexpr irr::f32 roomHeight = 10.0f;
constexpr irr::f32 roomDepth = 20.0f;

// Numbers the textured panels' meshes ("test40", "test41", ...); never reset during a run.
constexpr int firstPanelNumber = 40;
extern int panelCounter;

// Where the growing stem stands in the step table (core/bars.h).
extern int sidx;

// Set by the cues that start the growth; while true the frame loop draws and advances the registry.
extern bool growthFlag;

// The tip of the registry's last entry after the latest update pass; the stem camera follows it.
extern irr::core::vector3df focusPoint;

// Made during scene construction: the lit sphere's mesh (radius 5, 32 x 32) and the small marker ball mesh.
extern irr::scene::IAnimatedMesh* sphereMesh;
extern irr::scene::IAnimatedMesh* ballMesh;

// The growth batch (see growth/growth_batch.h): every ribbon, wing and marker ball of a draw pass, in world
// coordinates. Its arrays grow to the largest pass so far and keep that storage from pass to pass.
extern irr::scene::SMeshBuffer* quadBuffer;

// State of the demo random generator (see demo_random.h).
extern std::uint32_t randomState;

// Restores every value above to its initial state and releases the growth batch's buffer (the growth
// registry, which lives a layer up, empties with clearTurtles). Engine objects are not released: tests own
// their devices.
void resetGlobals();

} // namespace zorvik
