// SPDX-License-Identifier: MIT
#include "growth/growth_state.h"

#include "growth/turtle.h"

namespace zorvik {

// The batch starts out empty, and random is kept as a reference, so the generator has to outlive
// this state.
GrowthState::GrowthState(DemoRandom& drawFrom)
    : quadBuffer(new irr::scene::SMeshBuffer()), random(drawFrom) {}

GrowthState::~GrowthState() {
    // Gives back the reference that new took in the constructor; copying is deleted, so it happens
    // once.
    quadBuffer->drop();
}

} // namespace zorvik
