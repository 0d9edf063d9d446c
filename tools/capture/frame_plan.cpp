// SPDX-License-Identifier: MIT
#include "frame_plan.h"

#include <algorithm>
#include <cstdio>

namespace zorvik {
namespace {

// Checks the requested moments against the show's length and lays out the frames to draw in
// ascending order. The check and the plan both resolve an open end here and take grid clocks from
// frameClock, so they agree on which frames a range holds. Stills are consumed in one forward
// pass, so they must come sorted.
int videoEnd(const CaptureOptions& options, int showEnd) {
    return options.to < 0 ? showEnd : options.to;
}

} // namespace

bool readByAnOutput(const PlannedFrame& frame) {
    return frame.video || frame.still || frame.screened;
}

int frameClock(long long k, int fps) {
    return static_cast<int>(k * 1000 / fps);
}

std::string msAsSeconds(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

std::string checkMoments(const CaptureOptions& options, int showEnd) {
    const std::string end = std::to_string(showEnd) + " ms";
    if (!options.stills.empty() && options.stills.back() >= showEnd)
        return "--at " + std::to_string(options.stills.back()) + ": the show ends at " + end;
    if (!writesVideo(options) && !options.screening)
        return "";
    if (options.from >= showEnd)
        return "--from " + std::to_string(options.from) + ": the show ends at " + end;
    if (options.to > showEnd)
        return "--to " + std::to_string(options.to) + ": the show ends at " + end;
    const int to = videoEnd(options, showEnd);
    // The first grid frame at or after `from` must still be before `to`.
    const long long first = (static_cast<long long>(options.from) * options.fps + 999) / 1000;
    // From 10 to 33 at 30 fps, first is 1 and its clock is 33, which is not before 33, so the
    // range is refused.
    if (frameClock(first, options.fps) >= to)
        return "--from " + std::to_string(options.from) + " --to " + std::to_string(to) +
               " holds no frame at " + std::to_string(options.fps) + " fps";
    return "";
}

std::vector<PlannedFrame> planFrames(const CaptureOptions& options, int showEnd) {
    const bool video = writesVideo(options);
    const int to = videoEnd(options, showEnd);
    int end = video || options.screening ? to : 0;
    // end is exclusive, so the 1 keeps a grid frame that falls exactly on the last still.
    if (!options.stills.empty())
        end = std::max(end, options.stills.back() + 1);

    std::vector<PlannedFrame> plan;
    auto still = options.stills.begin();
    for (long long k = 0;; ++k) {
        const int clock = frameClock(k, options.fps);
        if (clock >= end)
            break;
        for (; still != options.stills.end() && *still < clock; ++still)
            plan.push_back({*still, false, true});
        // A still on a grid clock shares that frame instead of adding a second one.
        const bool stillHere = still != options.stills.end() && *still == clock;
        if (stillHere)
            ++still;
        const bool inRange = clock >= options.from && clock < to;
        plan.push_back({clock, video && inRange, stillHere, options.screening && inRange});
    }
    // Takes stills after the last grid frame: a lone still at 50 ms at 30 fps follows frames 0 and
    // 33, as the next clock, 66, ends the loop.
    for (; still != options.stills.end(); ++still)
        plan.push_back({*still, false, true});
    return plan;
}

} // namespace zorvik
