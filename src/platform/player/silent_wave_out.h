// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/paced_buffer.h"
#include "platform/player/wave_out.h"

#include <mutex>

namespace zorvik {

// Plays nothing, but takes the queued frames at the sample rate against CLOCK_MONOTONIC, so that the show
// runs exactly as with sound on a machine without one.
class SilentWaveOut : public WWaveOut {
  public:
    SilentWaveOut(unsigned rate, unsigned channels, std::uint64_t bufferFrames,
                  std::uint64_t framesPerPeriod);

    std::size_t write(const std::int16_t* samples, std::size_t frames) override;
    void flush() override;
    std::int64_t idleTime() override;
    std::uint64_t played() override;
    void stop() override;

  private:
    std::mutex mutex;
    PacedBuffer buffer;
    std::uint64_t periodFrames;
    bool flushed = false;
    bool stopped = false;
    std::uint64_t stoppedAt = 0;
};

} // namespace zorvik
