// SPDX-License-Identifier: MIT
#pragma once

// The progress of a capture on standard error: frames done, frames per second and the time left.

#include <chrono>
#include <cstdio>
#include <string>

namespace zorvik {

class Progress {
  public:
    // On a terminal the bar is redrawn in place; elsewhere (a log) it is written as a line of its own each
    // time another tenth of the work is done.
    Progress(long frames, std::FILE* stream);

    // Redraws the bar, at most a few times a second.
    void update(long done);

    // Ends the bar and prints how long the work took.
    void finish(long done);

    // One state of the bar, barWidth characters between the brackets.
    static std::string line(long done, long total, double seconds, int barWidth);

  private:
    using Clock = std::chrono::steady_clock;
    double elapsed() const;

    long total;
    std::FILE* out;
    bool terminal;
    Clock::time_point start = Clock::now();
    Clock::time_point lastDrawn;
    long tenthsWritten = 0;
};

} // namespace zorvik
