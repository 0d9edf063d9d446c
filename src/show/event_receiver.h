// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The demo's only input: Escape ends it at once. Engine log messages go to standard error so that standard
// output carries the stem trace alone; every other event goes on to the engine.
class MyEventReceiver : public irr::IEventReceiver {
  public:
    bool OnEvent(const irr::SEvent& event) override;
};

} // namespace zorvik
