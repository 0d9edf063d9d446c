// SPDX-License-Identifier: MIT
#pragma once

// The progress of a capture on standard error: frames done, frames per second and the time left.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace zorvik {

// A time as m:ss, or h:mm:ss from an hour on.
std::string durationText(double seconds);

class Progress {
  public:
    // Told of the progress about once a second, with the frames done, of how many, and the seconds spent;
    // what it returns is shown after the line from then on.
    using Hook = std::function<std::string(long done, long total, double seconds)>;

    // On a terminal the bar is redrawn in place; elsewhere (a log) it is written as a line of its own each
    // time another tenth of the work is done.
    Progress(long frames, std::FILE* stream, Hook hook = {});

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
    Hook hook;
    std::string aside;
    Clock::time_point start = Clock::now();
    Clock::time_point lastDrawn;
    Clock::time_point lastHooked;
    long tenthsWritten = 0;
};

} // namespace zorvik
