// SPDX-License-Identifier: MIT
#pragma once

namespace zorvik {

class WMp3;

// How long the show waits for its music before giving up.
constexpr int soundWaitMs = 5000;

// Spins on the player's split position until its milliseconds field leaves 0, that is until sound is
// really coming out. False when that has not happened within timeoutMs (the music could not be opened
// or started).
bool waitForSound(WMp3& player, int timeoutMs);

} // namespace zorvik
