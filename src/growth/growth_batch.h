// SPDX-License-Identifier: MIT
#pragma once

// The drawing that segments and birds share. Their ribbons, wings and marker balls do not reach the engine
// one by one: each draw pass collects them, already in world coordinates, into the growth batch (the run's
// quadBuffer, see growth_state.h) and hands the engine the whole batch at the end, in as few calls as its
// 16-bit indices allow. Everything is drawn with the material and the identity world transform in force then.

#include <irrlicht.h>

namespace zorvik {

struct GrowthState;

// The corners of one quad in vertex order; its two triangles are 0, 1, 2 and 2, 3, 0.
struct QuadCorners {
    irr::core::vector3df p[4];
};

// Ribbons and wings: white for a lead, red otherwise, alpha 100 either way.
irr::video::SColor growthColor(bool lead);

// Empties the batch for a new pass; its storage stays for the passes to come.
void clearGrowthBatch(GrowthState& growth);

// Adds the quad, texture mapped planar from world X and Y. A two-sided quad adds its corners reversed as a
// second face, so back-face culling keeps one of the two whichever side is seen.
void batchQuad(GrowthState& growth, irr::video::IVideoDriver* videoDriver, const QuadCorners& corners,
               const irr::core::vector3df& normal, irr::video::SColor color, bool twoSided);

// Adds the ball mesh scaled by scale and moved to the point, with the mesh's own colours and texture
// coordinates.
void batchBall(GrowthState& growth, irr::video::IVideoDriver* videoDriver, const irr::core::vector3df& at,
               irr::f32 scale);

// Draws what the batch holds with the current material and an identity world transform, and keeps it until
// the batch is cleared. Adding to a batch that cannot index another item draws and clears it first, which
// is why the additions take the driver.
void drawGrowthBatch(GrowthState& growth, irr::video::IVideoDriver* videoDriver);

} // namespace zorvik
