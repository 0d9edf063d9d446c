// SPDX-License-Identifier: MIT
#include "growth/registry.h"

#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/growth_batch.h"
#include "growth/growth_state.h"
#include "growth/turtle.h"

namespace zorvik {

void addTurtle(GrowthState& growth, const Turtle& prototype) {
    growth.turtles.push_back(std::make_unique<Turtle>(prototype));
}
void addBTurtle(GrowthState& growth, const BTurtle& prototype) {
    growth.turtles.push_back(std::make_unique<BTurtle>(prototype));
}
void addBird(GrowthState& growth, const Bird& prototype) {
    growth.turtles.push_back(std::make_unique<Bird>(prototype));
}

void clearTurtles(GrowthState& growth) {
    growth.turtles.clear();
}

// Both passes index the array and re-read its size at every step: spawn steps append to it during the
// update pass, which may move the array's storage but never the entries themselves.

void collectTurtles(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    clearGrowthBatch(growth);
    for (std::size_t i = 0; i < growth.turtles.size(); ++i)
        growth.turtles[i]->draw(growth, videoDriver);
}

void drawTurtles(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    collectTurtles(growth, videoDriver);
    drawGrowthBatch(growth, videoDriver);
}

void updateTurtles(GrowthState& growth, irr::f32 time) {
    for (std::size_t i = 0; i < growth.turtles.size(); ++i)
        growth.turtles[i]->update(growth, time);
    if (growth.turtles.empty())
        return;
    Turtle& last = *growth.turtles.back();
    growth.focusPoint = last.tip;
    last.lead = true;
}

irr::core::aabbox3df turtleBounds(const GrowthState& growth) {
    if (growth.turtles.empty())
        return irr::core::aabbox3df(irr::core::vector3df(0.0f, 0.0f, 0.0f));
    irr::core::aabbox3df box(growth.turtles.front()->pos);
    for (const auto& entry : growth.turtles)
        box.addInternalPoint(entry->pos);
    return box;
}

} // namespace zorvik
