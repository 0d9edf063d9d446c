// SPDX-License-Identifier: MIT
#pragma once

// The screening's figures as text: a table of every second, the seconds over the limits marked, and a
// verdict on the last line.

#include "screening.h"

#include <string>
#include <vector>

namespace zorvik {

// What was screened, for the report's head.
struct ScreeningRun {
    int width = 0;
    int height = 0;
    int fps = 0;
};

std::string screeningReport(const ScreeningRun& run, const std::vector<SecondFigures>& seconds);

// True when any second is over a limit.
bool anyOver(const std::vector<SecondFigures>& seconds);

} // namespace zorvik
