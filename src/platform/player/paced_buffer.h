// SPDX-License-Identifier: MIT
#pragma once

// The silent output's stand-in for a sound device: a buffer of `capacity` frames that, once started, is
// played at `rate` frames per second of monotonic time. Like the ALSA device it starts when it is full or
// when the end of the stream is flushed, and when it runs dry it stops until it is full again.

#include <cstdint>

namespace zorvik {

class PacedBuffer {
  public:
    PacedBuffer(unsigned framesPerSecond, std::uint64_t frames);

    // Times are monotonic nanoseconds.
    std::uint64_t played(std::int64_t now) const;
    std::uint64_t room(std::int64_t now) const;
    std::uint64_t written() const { return writtenFrames; }

    // Queues up to count frames; returns how many fitted.
    std::uint64_t write(std::int64_t now, std::uint64_t count);

    // No more frames will come: plays what is queued.
    void flush(std::int64_t now);

    // How long until at least `frames` frames of room, 0 when there is room already; -1 when room will not
    // come by itself (the buffer is not playing).
    std::int64_t timeUntilRoom(std::int64_t now, std::uint64_t frames) const;

  private:
    void start(std::int64_t now);

    unsigned rate;
    std::uint64_t capacity;
    std::uint64_t writtenFrames = 0;
    bool running = false;
    std::int64_t startTime = 0;
    std::uint64_t playedAtStart = 0;
};

} // namespace zorvik
