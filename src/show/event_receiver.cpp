// SPDX-License-Identifier: MIT
#include "show/event_receiver.h"

#include <cstdio>

namespace zorvik {

bool MyEventReceiver::OnEvent(const irr::SEvent& event) {
    // Press or release, as the first of them comes.
    if (event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.Key == irr::KEY_ESCAPE) {
        escaped = true;
        return true;
    }
    if (event.EventType == irr::EET_LOG_TEXT_EVENT) {
        std::fprintf(stderr, "%s\n", event.LogEvent.Text);
        return true;
    }
    return false;
}

} // namespace zorvik
