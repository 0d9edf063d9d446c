// SPDX-License-Identifier: MIT
#pragma once

// A copy of the demo (zorvik_stepped_clock) whose clock, silently, moves on by one step per frame, as the
// capture tool's does, up to the moment this names (in ms of music) and then stands, with the engine's timer
// (which turns the sphere and the shards) on the same clock. Every run, on any machine and either system,
// then draws the same frames up to that moment and holds its picture still: the Linux and the Windows build
// can be compared pixel by pixel.
constexpr const char* steppedClockVariable = "ZORVIK_STEPPED_CLOCK_MS";
constexpr int steppedClockStepMs = 1000 / 30;
