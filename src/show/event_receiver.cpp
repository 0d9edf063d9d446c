// SPDX-License-Identifier: MIT
#include "show/event_receiver.h"

#include "platform/device_setup.h"

#include <cstdio>

namespace zorvik {

bool MyEventReceiver::OnEvent(const irr::SEvent& event) {
    // The press itself ends the show; the release is not waited for.
    if (event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.Key == irr::KEY_ESCAPE)
        leaveAtOnce(0);
    if (event.EventType == irr::EET_LOG_TEXT_EVENT) {
        std::fprintf(stderr, "%s\n", event.LogEvent.Text);
        return true;
    }
    return false;
}

} // namespace zorvik
