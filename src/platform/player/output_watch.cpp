// SPDX-License-Identifier: MIT
#include "platform/player/output_watch.h"

namespace zorvik {

// Times how long both frame counts stand still while frames wait; a reported failure counts at
// once.
OutputWatch::OutputWatch(std::int64_t stallTime) : limit(stallTime) {}

bool OutputWatch::givenUp(std::int64_t now, std::uint64_t written, std::uint64_t played, bool framesWaiting,
                          bool failed) {
    stall = false;
    if (failed)
        return true;
    // The first call only starts the timer, so a fresh watch cannot report a stall straight away.
    if (!watching || written != lastWritten || played != lastPlayed || !framesWaiting) {
        watching = true;
        since = now;
        lastWritten = written;
        lastPlayed = played;
        return false;
    }
    stall = now - since >= limit;
    return stall;
}

} // namespace zorvik
