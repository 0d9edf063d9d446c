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

// How far a capture has come. The frames its outputs take are drawn in full; the frames before them only
// bring the show to its moments (nobody reads their pixels, so each costs a small share of a drawn one), so
// they are counted apart and never make the drawn frames look faster than they are.
struct ProgressCounts {
    long drawn = 0;  // frames drawn for the outputs
    long frames = 0; // of how many
    double drawnSeconds = 0;
    long replayed = 0; // frames only replayed
    long replay = 0;   // of how many
    double replaySeconds = 0;
};

class Progress {
  public:
    // Told of the progress about once a second, with the frames drawn for the outputs, of how many, and the
    // seconds spent on them; what it returns is shown after the line from then on.
    using Hook = std::function<std::string(long drawn, long frames, double seconds)>;

    // On a terminal the bar is redrawn in place; elsewhere (a log) it is written as a line of its own each
    // time another tenth of the frames is drawn.
    Progress(long frames, long replay, std::FILE* stream, Hook hook = {});

    // One more frame done: drawn for an output, or only replayed. Redraws the bar, at most a few times a
    // second.
    void update(bool drawn);

    // Ends the bar and prints how long the work took.
    void finish();

    // One state of the bar, barWidth characters between the brackets.
    static std::string line(const ProgressCounts& counts, int barWidth);

  private:
    using Clock = std::chrono::steady_clock;

    ProgressCounts counts;
    std::FILE* out;
    bool terminal;
    Hook hook;
    std::string aside;
    Clock::time_point start = Clock::now();
    Clock::time_point lastFrame = start;
    Clock::time_point lastDrawn;
    Clock::time_point lastHooked;
    long tenthsWritten = 0;
};

} // namespace zorvik
