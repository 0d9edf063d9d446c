// SPDX-License-Identifier: MIT
#pragma once

// The benchmark mode (--bench): how fast the show draws on this machine, scene by scene, beside the floors
// of the same window, how long it takes to start and how much memory it holds. Prints a table on standard
// output and judges nothing. Each measurement runs in a process of its own (this program started again for
// one part of the benchmark), so that the start-up is timed from a real process start and each size has
// its own peak memory.

#include "options.h"

#include <string>
#include <vector>

namespace zorvik {

// Runs every part of the benchmark one after another; a part that fails is reported and the rest still
// run. The status is 0 once the table is printed, 1 when there is no X display to measure on.
int runBench(const CaptureOptions& options);

// True when the arguments are those of one part, as runBench starts them.
bool isBenchPart(const std::vector<std::string>& args);

// Runs that part: its lines go to standard output, everything the show prints there is dropped.
int runBenchPart(const std::vector<std::string>& args, int showEnd);

} // namespace zorvik
