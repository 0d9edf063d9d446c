// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The demo's only input: Escape ends it, through the frame loop, which asks after every round of the
// engine's events. Engine log messages go to standard error so that standard output carries the stem trace
// alone; every other event goes on to the engine.
class MyEventReceiver : public irr::IEventReceiver {
  public:
    bool OnEvent(const irr::SEvent& event) override;

    // True once Escape has been pressed (the press itself ends the show: the release is not waited for).
    bool escapePressed() const { return escaped; }

  private:
    bool escaped = false;
};

} // namespace zorvik
