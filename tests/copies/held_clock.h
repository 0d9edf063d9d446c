// SPDX-License-Identifier: MIT
#pragma once

// A copy of the demo (zorvik_held_clock) whose music clock runs fast, silently, to this moment of the lit
// sphere's scene and stands still there until the show is ended: a test looks at that one picture as long as
// it needs, the same picture on every run. The sphere keeps turning on the engine's timer.
constexpr int heldClockMs = 19000;
