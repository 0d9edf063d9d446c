// SPDX-License-Identifier: MIT
#include "runtime/sound_wait.h"

#include "runtime/player/monotonic.h"
#include "runtime/player/wmp3.h"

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
