// SPDX-License-Identifier: MIT
#pragma once

// A copy of the demo (zorvik_fast_clock) whose music clock runs this many times as fast, silently, so that a
// test reaches the late scenes in seconds. Nothing else of the demo changes: same code, same track.
constexpr int fastClockSpeed = 16;
