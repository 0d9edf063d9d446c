// SPDX-License-Identifier: MIT
#include "platform/player/played_clock.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

PlayedClock::PlayedClock(unsigned rate)
    : framesPerNs(rate / 1e9), resetFrames(static_cast<double>(resetTime) * rate / 1e9) {}

double PlayedClock::estimate(std::int64_t now) const {
    if (!running)
        return anchorFrames;
    // A straight line through the anchor, also for times just before it (a report stamped a little late).
    const auto elapsed = static_cast<double>(now - anchorTime);
    return anchorFrames + elapsed * framesPerNs + correction * std::clamp(elapsed / slewTime, 0.0, 1.0);
}

void PlayedClock::report(std::int64_t now, std::int64_t played, bool nowRunning) {
    const double reported = static_cast<double>(played);
    // A device that has just started may say it runs before anything has come out of it (a sound server's
    // first cycle, its latency); the model waits for the first count that has moved.
    if (nowRunning && !running && reported <= anchorFrames)
        return;
    const double error = reported - estimate(now);
    if (!nowRunning || !running || std::fabs(error) > resetFrames) {
        anchorFrames = reported;
        correction = 0;
    } else {
        anchorFrames = reported - error;
        correction = error;
    }
    anchorTime = now;
    running = nowRunning;
}

void PlayedClock::setLimit(std::uint64_t frames) {
    limit = frames;
}

std::uint64_t PlayedClock::position(std::int64_t now) {
    const double frames = std::min(estimate(now), static_cast<double>(limit));
    const auto whole = static_cast<std::uint64_t>(std::max(0.0, frames));
    lastPosition = std::max(lastPosition, whole);
    return lastPosition;
}

} // namespace zorvik
