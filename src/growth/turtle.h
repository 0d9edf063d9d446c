// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

struct GrowthState;

// One straight, growing segment of a branch. It grows from pos along dir for duration ms of music and then
// runs its spawn step once. The plain Turtle carries the stem rule: only a lead sprouts, and its fourth
// child becomes the next lead.
class Turtle {
  public:
    Turtle(irr::f32 start, irr::core::vector3df at, irr::core::vector3df heading, irr::f32 lifetime);
    Turtle(const Turtle&) = default;
    Turtle& operator=(const Turtle&) = default;
    virtual ~Turtle() = default;

    // A one-sided ribbon from pos to the growing tip, with a ball at the tip. Like every entry's draw, it
    // only adds its shapes to the growth batch, which the draw pass then hands to the engine
    // (growth_batch.h).
    virtual void draw(GrowthState& growth, irr::video::IVideoDriver* videoDriver);
    // The stem rule: a lead appends four children at its tip; any other segment appends nothing.
    virtual void spawn(GrowthState& growth, irr::f32 time);
    // Advances the growth to the music clock time and, the first time the segment is complete, spawns.
    virtual void update(GrowthState& growth, irr::f32 time);

    // pos + (dir * length) * (elapsed / duration); also cached in tip.
    irr::core::vector3df currentTip();

    irr::core::vector3df pos;
    irr::core::vector3df tip;
    irr::core::vector3df dir;
    irr::f32 speed;
    irr::f32 duration;
    irr::f32 elapsed;
    irr::f32 startTime;
    irr::f32 length;
    bool spawned;
    bool lead;

  protected:
    // The ribbon and ball of a segment; a two-sided ribbon shows from behind as well.
    void drawSegment(GrowthState& growth, irr::video::IVideoDriver* videoDriver, bool twoSided);
};

} // namespace zorvik
