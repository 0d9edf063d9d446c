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

    // At monotonic time now (ns) the device had played `played` frames. A device that is not running
    // (not yet started, or run dry) holds its position until it reports running again.
    void report(std::int64_t now, std::uint64_t played, bool running);

    // Frames written to the device so far.
    void setWritten(std::uint64_t written);

    // Frames played at monotonic time now (ns).
    std::uint64_t position(std::int64_t now);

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
    std::uint64_t written = 0;
    std::uint64_t lastPosition = 0;
};

} // namespace zorvik
