#pragma once

// The drawing that segments and birds share: flat quads through the one shared quad buffer and the small
// marker ball. Nothing is stored per entry; every call rewrites the buffer and draws it at once.

#include <irrlicht.h>

namespace zorvik {

// The corners of one quad in vertex order; with the buffer's indices 0, 1, 2, 2, 3, 0 they wind as given.
struct QuadCorners {
    irr::core::vector3df p[4];
};

// Ribbons and wings: white for a lead, red otherwise, alpha 100 either way.
irr::video::SColor growthColor(bool lead);

// Draws the quad with an identity world transform, texture mapped planar from world X and Y. A two-sided
// quad is drawn a second time with its corners reversed, so back-face culling keeps both sides.
void drawQuad(irr::video::IVideoDriver* driver, const QuadCorners& corners,
              const irr::core::vector3df& normal, irr::video::SColor color, bool twoSided);

// Draws the ball mesh scaled by scale at the point; the world transform stays at that placement.
void drawBall(irr::video::IVideoDriver* driver, const irr::core::vector3df& at, irr::f32 scale);

} // namespace zorvik
