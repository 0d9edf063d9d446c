// SPDX-License-Identifier: MIT
#pragma once

// The position of a sound device between its reports. A device says now and then how many frames it has
// played; the show needs a position that moves on every frame. This model runs at the sample rate from the
// latest report, slews small differences away and jumps to the report on large ones, and its answers
// never go backwards and never pass what was written to the device.

#include <cstdint>

namespace zorvik {

class PlayedClock {
  public:
    explicit PlayedClock(unsigned rate);

    // At monotonic time now (ns) the device had played `played` frames: frames written less its delay,
    // which may count latency beyond its buffer, so that played lies below what was already heard (even
    // below 0) until the newest frames come out. A device that is not running (not yet started, or run
    // dry) holds its position until it reports running again and its count has moved on.
    void report(std::int64_t now, std::int64_t played, bool running);

    // The most that can have been played: the frames written so far, less any latency the device has
    // reported beyond its buffer. The position never passes it.
    void setLimit(std::uint64_t frames);

    // Frames played at monotonic time now (ns).
    std::uint64_t position(std::int64_t now);

    // True while the model runs: the device runs and its count has moved since it started.
    bool moving() const { return running; }

    // Differences up to this are slewed away over slewTime; larger ones reset the model to the report.
    static constexpr std::int64_t slewTime = 250'000'000;
    static constexpr std::int64_t resetTime = 40'000'000;

  private:
    double estimate(std::int64_t now) const;

    double framesPerNs;
    double resetFrames;
    bool running = false;
    std::int64_t anchorTime = 0;
    double anchorFrames = 0;
    double correction = 0; // frames still to be slewed in over slewTime from anchorTime
    std::uint64_t limit = 0;
    std::uint64_t lastPosition = 0;
};

} // namespace zorvik
