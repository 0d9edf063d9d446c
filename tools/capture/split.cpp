// SPDX-License-Identifier: MIT
#include "split.h"

#include "ffmpeg_run.h"
#include "frame_plan.h"
#include "partial_file.h"
#include "progress.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

// Divides a video into n ranges of whole seconds and tells how far they have come together.
// videoFrames turns the times in the options into frames, rangeFrames deals these out, and
// rangeOptions turns one share back into the options of a capture with a file name of its own.
// writeRangeStatus leaves a range's counts in a small file, which wholeProgress reads to sum up
// all ranges.
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string rangeName(const std::string& video, int k, int n) {
    return video + ".range-" + std::to_string(k) + "-of-" + std::to_string(n);
}

} // namespace

FrameSpan videoFrames(const CaptureOptions& options, int showEnd) {
    const int to = options.to < 0 ? showEnd : options.to;
    FrameSpan span;
    span.first = (static_cast<long long>(options.from) * options.fps + 999) / 1000;
    span.end = (static_cast<long long>(to) * options.fps + 999) / 1000;
    return span;
}

// Deals out groups of fps frames, the last perhaps incomplete. 250 frames at 30 fps make 9 groups,
// so two ranges get frames 0 to 120 and 120 to 250, the end cut from 270. Each range ends by the
// formula that begins the next, which leaves no gap.
FrameSpan rangeFrames(const FrameSpan& video, int fps, int k, int n) {
    const long long groups = (video.count() + fps - 1) / fps;
    FrameSpan span;
    span.first = std::min(video.end, video.first + groups * (k - 1) / n * fps);
    span.end = std::min(video.end, video.first + groups * k / n * fps);
    return span;
}

std::string checkSplit(const CaptureOptions& options, int showEnd) {
    const int n = options.parts ? options.parts : options.join;
    const FrameSpan video = videoFrames(options, showEnd);
    const long long groups = (video.count() + options.fps - 1) / options.fps;
    // With more ranges than groups, some range would get no frames.
    if (n > groups)
        return "the video's " + std::to_string(video.count()) + " frames fill " + std::to_string(groups) +
               " seconds, too few for " + std::to_string(n) + " ranges of whole seconds";
    return "";
}

CaptureOptions rangeOptions(const CaptureOptions& options, int showEnd, int k, int n) {
    const FrameSpan video = videoFrames(options, showEnd);
    const FrameSpan range = rangeFrames(video, options.fps, k, n);
    CaptureOptions part = options;
    part.from = frameClock(range.first, options.fps);
    // The last range keeps the end as it was given, including a negative one.
    part.to = range.end == video.end ? options.to : frameClock(range.end, options.fps);
    part.video = rangePath(options.video, k, n);
    return part;
}

std::string rangePath(const std::string& video, int k, int n) {
    return rangeName(video, k, n) + ".ts";
}

std::string rangeStatusPath(const std::string& video, int k, int n) {
    return rangeName(video, k, n) + ".progress";
}

std::string describeRange(const CaptureOptions& options, int showEnd, int k, int n) {
    const CaptureOptions part = rangeOptions(options, showEnd, k, n);
    return "range " + std::to_string(k) + " of " + std::to_string(n) + " (" + msAsSeconds(part.from) +
           " s to " + msAsSeconds(part.to < 0 ? showEnd : part.to) + " s, " + part.video + ")";
}

// Gives up quietly when the file cannot be opened or written, and then commits nothing.
void writeRangeStatus(const std::string& path, long done, long total, double seconds) {
    PartialFile fresh;
    if (!fresh.open(path).empty())
        return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%ld %ld %g\n", done, total, seconds);
    const int fd = fresh.release();
    const bool written =
        writeAll(fd, reinterpret_cast<const unsigned char*>(line), static_cast<std::size_t>(length));
    // close stands first so that the descriptor is closed even after a failed write.
    if (close(fd) == 0 && written)
        fresh.commit(Existing::replace);
}

std::string wholeProgress(const CaptureOptions& options, int showEnd, int n) {
    double done = 0, total = 0, rate = 0;
    int running = 0;
    for (int k = 1; k <= n; ++k) {
        // The frames drawn in full; the replay before them is cheap and left out, as in each range's own
        // line.
        const double frames =
            static_cast<double>(rangeFrames(videoFrames(options, showEnd), options.fps, k, n).count());
        total += frames;
        // A range whose video exists is taken as done in full and its status is not read.
        if (exists(rangePath(options.video, k, n))) {
            done += frames;
            continue;
        }
        std::ifstream in(rangeStatusPath(options.video, k, n));
        long rangeDone = 0, rangeTotal = 0;
        double rangeSeconds = 0;
        // A range without a readable status adds to the total only.
        if (in >> rangeDone >> rangeTotal >> rangeSeconds) {
            done += static_cast<double>(rangeDone);
            ++running;
            if (rangeSeconds > 0)
                rate += rangeDone / rangeSeconds;
        }
    }
    if (total <= 0)
        return "";
    char text[128];
    std::snprintf(text, sizeof text, "whole: %.0f%%, %d of %d ranges under way", 100 * done / total, running,
                  n);
    std::string line = text;
    if (rate > 0)
        line += ", " + durationText((total - done) / rate) + " left";
    return line;
}

} // namespace zorvik
