// SPDX-License-Identifier: MIT
#include "growth/registry.h"

#include "growth/bird.h"
#include "growth/bturtle.h"
#include "growth/growth_batch.h"
#include "growth/turtle.h"
#include "platform/globals.h"

namespace zorvik {

std::vector<std::unique_ptr<Turtle>> turtles;

void addTurtle(const Turtle& prototype) {
    turtles.push_back(std::make_unique<Turtle>(prototype));
}
void addBTurtle(const BTurtle& prototype) {
    turtles.push_back(std::make_unique<BTurtle>(prototype));
}
void addBird(const Bird& prototype) {
    turtles.push_back(std::make_unique<Bird>(prototype));
}

void clearTurtles() {
    turtles.clear();
}

// Both passes index the array and re-read its size at every step: spawn steps append to it during the
// update pass, which may move the array's storage but never the entries themselves.

void collectTurtles() {
    clearGrowthBatch();
    for (std::size_t i = 0; i < turtles.size(); ++i)
        turtles[i]->draw(driver);
}

void drawTurtles() {
    collectTurtles();
    drawGrowthBatch(driver);
}

void updateTurtles(irr::f32 time) {
    for (std::size_t i = 0; i < turtles.size(); ++i)
        turtles[i]->update(time);
    if (turtles.empty())
        return;
    Turtle& last = *turtles.back();
    focusPoint = last.tip;
    last.lead = true;
}

irr::core::aabbox3df turtleBounds() {
    if (turtles.empty())
        return irr::core::aabbox3df(irr::core::vector3df(0.0f, 0.0f, 0.0f));
    irr::core::aabbox3df box(turtles.front()->pos);
    for (const auto& entry : turtles)
        box.addInternalPoint(entry->pos);
    return box;
}

} // namespace zorvik
