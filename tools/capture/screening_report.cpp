// SPDX-License-Identifier: MIT
#include "screening_report.h"

#include <cstdio>

namespace zorvik {

// Judges the per-second screening figures and sets them out as text. Both functions rest on the
// limit checks of SecondFigures: anyOver stops at the first second over a limit, while
// screeningReport writes a row for each second and gathers those over a limit for its verdict.
bool anyOver(const std::vector<SecondFigures>& seconds) {
    return std::any_of(seconds.begin(), seconds.end(), [](const SecondFigures& s) { return s.over(); });
}

std::string screeningReport(const ScreeningRun& run, const std::vector<SecondFigures>& seconds) {
    std::string text;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Screening at %dx%d, %d fps: transitions in any one second (limit %d), share of the screen "
                  "in a regular pattern (limit %.0f %%)\n",
                  run.width, run.height, run.fps, ScreeningLimits::transitionsPerSecond,
                  ScreeningLimits::area * 100);
    text += line;
    text += "second  frames  flash:means  in-step  red:means  in-step  pattern:peak %  frames over\n";
    std::string over;
    for (const SecondFigures& s : seconds) {
        std::string marks;
        // One second can carry several marks, and having at least one is what puts it in the
        // verdict.
        if (s.flashOver())
            marks += " FLASH";
        if (s.redOver())
            marks += " RED";
        if (s.patternOver())
            marks += " PATTERN";
        std::snprintf(line, sizeof line, "%6d  %6d  %11d  %7d  %9d  %7d  %14.1f  %11d%s\n", s.second,
                      s.frames, s.flashMeans, s.flashInStep, s.redMeans, s.redInStep, s.patternPeak * 100,
                      s.patternFrames, marks.c_str());
        text += line;
        if (!marks.empty())
            over += (over.empty() ? "" : ", ") + std::to_string(s.second);
    }
    // A comma in the list means more than one second: "12" gives "second 12." and "12, 13" gives
    // "seconds 12, 13.". An empty table ends with no second over.
    if (over.empty())
        text += "No second over the limits.\n";
    else
        text += "Over the limits in second" + std::string(over.find(',') == std::string::npos ? " " : "s ") +
                over + ".\n";
    return text;
}

} // namespace zorvik
