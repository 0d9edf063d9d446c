// SPDX-License-Identifier: MIT
#pragma once

// The demo's receiver notes Escape for its frame loop to end the show; a capture ends only when its frames
// are written, so the tool's receiver heeds no key and only sends the engine's warnings to standard error.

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
