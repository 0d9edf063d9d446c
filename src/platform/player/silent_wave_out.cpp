// SPDX-License-Identifier: MIT
#include "platform/player/silent_wave_out.h"

#include "platform/player/monotonic.h"

#include <algorithm>

namespace zorvik {

// Passes the current monotonic time to a paced buffer on each call, under one mutex, because the
// writing thread and the thread asking for the position share that buffer. The samples are ignored
// and only their number counts. Once stopped, the output keeps answering with the position stored
// at that moment.
SilentWaveOut::SilentWaveOut(unsigned rate, unsigned channels, std::uint64_t bufferFrames,
                             std::uint64_t framesPerPeriod)
    : WWaveOut(rate, channels), buffer(rate, bufferFrames), periodFrames(framesPerPeriod) {}

std::size_t SilentWaveOut::write(const std::int16_t*, std::size_t frames) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<std::size_t>(buffer.write(monotonicNs(), frames));
}

void SilentWaveOut::flush() {
    std::lock_guard<std::mutex> lock(mutex);
    flushed = true;
    buffer.flush(monotonicNs());
}

std::int64_t SilentWaveOut::idleTime() {
    std::lock_guard<std::mutex> lock(mutex);
    const std::int64_t now = monotonicNs();
    if (!flushed)
        return buffer.timeUntilRoom(now, periodFrames);
    // Once flushed, the writer only waits for the queue to play out, and then has nothing to come back for
    // soon.
    const std::uint64_t queued = std::max(buffer.written() - buffer.played(now), periodFrames);
    // Rounded up, and never less than a period, so an empty queue does not make the writer spin:
    // 1024 frames at 48000 frames/s give 21333334 ns.
    return static_cast<std::int64_t>((queued * 1'000'000'000 + rate() - 1) / rate());
}

std::uint64_t SilentWaveOut::played() {
    std::lock_guard<std::mutex> lock(mutex);
    return stopped ? stoppedAt : buffer.played(monotonicNs());
}

void SilentWaveOut::stop() {
    std::lock_guard<std::mutex> lock(mutex);
    // A second stop keeps the first position.
    if (!stopped)
        stoppedAt = buffer.played(monotonicNs());
    stopped = true;
}

} // namespace zorvik
