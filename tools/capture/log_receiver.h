// SPDX-License-Identifier: MIT
#pragma once

// The demo's receiver ends the process on Escape; a capture must not end half written, so the tool's
// receiver only sends the engine's warnings to standard error.

#include <irrlicht.h>

#include <cstdio>

namespace zorvik {

class LogReceiver : public irr::IEventReceiver {
  public:
    bool OnEvent(const irr::SEvent& event) override {
        if (event.EventType != irr::EET_LOG_TEXT_EVENT)
            return false;
        std::fprintf(stderr, "%s\n", event.LogEvent.Text);
        return true;
    }
};

inline LogReceiver captureLogReceiver;

} // namespace zorvik
