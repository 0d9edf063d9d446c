// SPDX-License-Identifier: MIT
#pragma once

// The split render: a video cut into ranges of whole seconds that separate processes, or machines, draw on
// their own, each replaying the show from 0 so that its frames are those of a render in one piece; the files
// they leave beside the video, and how far the whole has come.

#include "options.h"

#include <string>

namespace zorvik {

// Frames k of the frame-rate grid, first <= k < end.
struct FrameSpan {
    long long first = 0;
    long long end = 0;
    long long count() const { return end - first; }
};

// The grid frames of the video of the options.
FrameSpan videoFrames(const CaptureOptions& options, int showEnd);

// The frames of range k (1 to n) of the video: whole seconds from its first frame (the groups of pictures the
// encoder starts anew), shared out as evenly as they go. Empty when there are more ranges than seconds.
FrameSpan rangeFrames(const FrameSpan& video, int fps, int k, int n);

// An error text when the video of the options cannot be cut into options.parts (or options.join) ranges.
std::string checkSplit(const CaptureOptions& options, int showEnd);

// The options that draw range k of n on their own: the video narrowed to its frames, into its range file.
CaptureOptions rangeOptions(const CaptureOptions& options, int showEnd, int k, int n);

// The file of range k of n beside the video, and the file its progress is kept in while it is drawn.
std::string rangePath(const std::string& video, int k, int n);
std::string rangeStatusPath(const std::string& video, int k, int n);

// "range 2 of 4 (40.000 s to 80.000 s, zorvik.mp4.range-2-of-4.ts)", for messages.
std::string describeRange(const CaptureOptions& options, int showEnd, int k, int n);

// The progress of range k of n as its status file keeps it, for the other ranges to read.
void writeRangeStatus(const std::string& path, long done, long total, double seconds);

// How far all n ranges have come, from their status files and the range files already written: the share
// done, how many are under way and the time left at the pace of those under way. Empty while nothing is
// known.
std::string wholeProgress(const CaptureOptions& options, int showEnd, int n);

} // namespace zorvik
