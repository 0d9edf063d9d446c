// SPDX-License-Identifier: MIT
#include "show/sound_wait.h"

#include "platform/player/monotonic.h"
#include "platform/player/wmp3.h"

namespace zorvik {

bool waitForSound(WMp3& player, int timeoutMs) {
    const std::int64_t deadline = monotonicNs() + std::int64_t{timeoutMs} * 1'000'000;
    // A busy wait: the show starts on the first audible ms, not on the next scheduler tick.
    while (player.GetSplitPosition()->milliseconds == 0) {
        if (monotonicNs() >= deadline)
            return false;
    }
    return true;
}

} // namespace zorvik
