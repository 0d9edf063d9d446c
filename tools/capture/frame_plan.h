// SPDX-License-Identifier: MIT
#pragma once

// Which frames a capture draws, in order, and what becomes of each.

#include "options.h"

#include <string>
#include <vector>

namespace zorvik {

struct PlannedFrame {
    int clock = 0;         // music clock of the frame, ms
    bool video = false;    // goes into the video
    bool still = false;    // written as the still of the moment `clock`
    bool screened = false; // read by the screening
};

// Whether an output reads the frame: it is drawn in full and read back; the others only bring the show to
// the moments of those.
bool readByAnOutput(const PlannedFrame& frame);

// The music clock of frame k at fps frames per second: k x 1000 / fps ms, rounded down.
int frameClock(long long k, int fps);

// ms as seconds with three decimals ("12.345"), as ffmpeg takes a moment.
std::string msAsSeconds(int ms);

// The moments of the options against the show's end (the first clock the show no longer draws): an
// error text, or empty when they fit.
std::string checkMoments(const CaptureOptions& options, int showEnd);

// Every frame from 0 on, on the frame-rate grid, up to the last one an output needs. A still whose moment
// falls between two grid frames gets a frame of its own at exactly that moment, after the grid frame
// before it. The video and the screening take the grid frames from `from` up to `to` (to < 0: up to
// showEnd).
std::vector<PlannedFrame> planFrames(const CaptureOptions& options, int showEnd);

} // namespace zorvik
