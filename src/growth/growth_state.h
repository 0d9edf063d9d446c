// SPDX-License-Identifier: MIT
#pragma once

// What the growth of one run of the show changes: the registry and what its passes share. The show state
// (timeline/show_state.h) holds one; the cues and the frame's growth pass reach it from there.

#include <irrlicht.h>

#include <memory>
#include <vector>

namespace zorvik {

class DemoRandom;
class Turtle;

struct GrowthState {
    // Draws from the run's random generator; the marker ball mesh is set once scene construction has made it.
    explicit GrowthState(DemoRandom& random);
    ~GrowthState();
    GrowthState(const GrowthState&) = delete;
    GrowthState& operator=(const GrowthState&) = delete;

    // The registry of growing segments and birds, in insertion order; it owns its entries.
    std::vector<std::unique_ptr<Turtle>> turtles;

    // Where the growing stem stands in the step table (core/bars.h).
    int sidx = 0;

    // Set by the cues that start the growth; while true the frame draws and advances the registry.
    bool growthFlag = false;

    // The tip of the registry's last entry after the latest update pass; the stem camera follows it.
    irr::core::vector3df focusPoint{0.0f, 0.0f, 0.0f};

    // The growth batch (growth_batch.h): every ribbon, wing and marker ball of a draw pass, in world
    // coordinates. Its arrays grow to the largest pass so far and keep that storage from pass to pass.
    irr::scene::SMeshBuffer* quadBuffer;

    // The small marker ball (radius 5, 5 x 5) that segments and birds draw at their tips.
    irr::scene::IAnimatedMesh* ballMesh = nullptr;

    DemoRandom& random;
};

} // namespace zorvik
