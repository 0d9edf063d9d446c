// SPDX-License-Identifier: MIT
#pragma once

#include "growth/turtle.h"

namespace zorvik {

// A branching segment: every segment at least one unit long sprouts four children, each 1.2 times shorter
// and pointing in a random direction biased upward, so one seed grows into a whole four-way tree. The lead
// marker only changes how it is drawn. Its ribbon shows from both sides.
class BTurtle : public Turtle {
  public:
    using Turtle::Turtle;

    void draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver) override;
    void spawn(GrowthState& growth, irr::f32 time) override;
};

} // namespace zorvik
