// SPDX-License-Identifier: MIT
#pragma once

// Where one start of the demo goes, step by step: for each step its wall time, the CPU time of the thread
// that builds the show and of all the process's threads, and the pages it touched for the first time. CPU
// time and page faults hold when other work shares the cores; wall time does not.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zorvik {

// The clocks at one moment of the start, read on the thread that builds the show.
struct StartMark {
    std::string step; // the step that ended here
    std::int64_t wallNs = 0;
    std::int64_t threadCpuNs = 0;
    std::int64_t processCpuNs = 0;
    long pageFaults = 0;
};

StartMark markNow(const char* step);

// Marks every step the start reports (platform/start_steps.h) into marks, from now on.
void recordStartSteps(std::vector<StartMark>* marks);

// Appends each step of one start (what it took since the mark before) to the tally file as a line of its own.
void tallySteps(const std::string& path, const std::vector<StartMark>& marks);

// The table of the steps tallied by every start in the file: for each, in the order of the first start, the
// median over the starts of each figure.
void printStepMedians(std::FILE* report, const std::string& tallyPath);

} // namespace zorvik
