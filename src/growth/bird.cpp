// SPDX-License-Identifier: MIT
#include "growth/bird.h"

#include "growth/growth_batch.h"
#include "growth/growth_state.h"
#include "growth/normalize.h"
#include "growth/registry.h"
#include "platform/demo_random.h"

#include <cmath>

namespace zorvik {

Bird::Bird(DemoRandom& random, irr::f32 start, irr::core::vector3df at, irr::core::vector3df heading,
           irr::core::vector3df upward)
    : Turtle(start, at, heading, 10000000.0f), up(upward) {
    // Assigned here rather than in the initialiser list: the order of the two draws fixes the flock.
    phase = static_cast<irr::f32>((random.next() * 500) / static_cast<double>(demoRandMax));
    lastTime = start;
    flySpeed = static_cast<irr::f32>(random.next() * 0.0002 / demoRandMax + 0.001);
    // The flock's first frame draws every bird before its first update: there the wings stand level (0, the
    // middle of the beat) and from the first update on they follow the beat.
    wing = 0.0f;
}

irr::f32 Bird::wingAt(irr::f32 time) const {
    return static_cast<irr::f32>(std::sin((time + phase) / 100.0));
}

void Bird::spawn(GrowthState&, irr::f32) {}

void Bird::update(GrowthState& growth, irr::f32 time) {
    const auto& turtles = growth.turtles;
    const irr::f32 dt = time - lastTime;
    wing = wingAt(time);
    lastTime = time;

    // Earlier entries have already moved in this pass; of equally near entries the first one wins.
    irr::f32 minDist = 100000000.0f;
    const Turtle* minTurt = nullptr;
    for (std::size_t i = 0; i < turtles.size(); ++i) {
        const Turtle* other = turtles[i].get();
        if (other == this)
            continue;
        const irr::f32 d = (other->pos - pos).getLength();
        if (d < minDist) {
            minDist = d;
            minTurt = other;
        }
    }

    pos += (dir * flySpeed) * dt;

    // Only a bird has a side to fly beside; a lone bird, or one nearest to something else, flies straight.
    const auto* neighbour = dynamic_cast<const Bird*>(minTurt);
    if (!neighbour)
        return;
    const irr::core::vector3df transformed = neighbour->pos - pos;
    irr::core::vector3df s = neighbour->up.crossProduct(neighbour->dir);
    normalizeUnlessTiny(s);
    const irr::f32 k = 1.0f;
    const irr::core::vector3df whishover(0.0f, 0.1f, -1.5f);
    // Which side is decided on world X, not relative to the heading; NaN counts as the negative side.
    const irr::core::vector3df target =
        transformed.X > 0.0f ? neighbour->pos - s * k + whishover : neighbour->pos + s * k + whishover;
    // A fixed turn per update, whatever the frame time.
    irr::core::vector3df toTarget = target - pos;
    normalizeUnlessTiny(toTarget);
    dir = dir + toTarget * 0.01f;
    normalizeUnlessTiny(dir);
}

void Bird::draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    const irr::core::vector3df sidedir = dir.crossProduct(up);
    const irr::core::vector3df realnorm = sidedir.crossProduct(dir);
    irr::core::vector3df norm = sidedir + realnorm * wing;
    normalizeUnlessTiny(norm);
    irr::core::vector3df norm2 = -sidedir + realnorm * wing;
    normalizeUnlessTiny(norm2);
    const irr::core::vector3df& viewdir = up;
    const irr::f32 w = 0.4f;

    normalizeUnlessTiny(dir);
    tip = pos + dir * 0.3f;

    const irr::video::SColor color = growthColor(lead);
    for (const irr::core::vector3df& wingDir : {norm, norm2}) {
        const QuadCorners corners{{pos, tip, tip + wingDir * w, pos + wingDir * w}};
        batchQuad(growth, videoDriver, corners, viewdir, color, true);
    }
    batchBall(growth, videoDriver, tip, 0.015f);
}

} // namespace zorvik
