// SPDX-License-Identifier: MIT
#include "platform/player/paced_buffer.h"

#include <algorithm>

namespace zorvik {

// Computes the played position from the time since the last start, with no thread or timer of its
// own. Writing and flushing start that clock, and the room and the waiting time follow from the
// position. Running dry changes no state until the next write notices it.
PacedBuffer::PacedBuffer(unsigned framesPerSecond, std::uint64_t frames)
    : rate(framesPerSecond), capacity(frames) {}

std::uint64_t PacedBuffer::played(std::int64_t now) const {
    if (!running || now <= startTime)
        return playedAtStart;
    const auto elapsed = static_cast<std::uint64_t>(now - startTime);
    // At 48000 frames/s, 10 ms make 480 frames; the cap keeps the position from passing what was
    // written.
    return std::min(writtenFrames, playedAtStart + elapsed * rate / 1'000'000'000);
}

std::uint64_t PacedBuffer::room(std::int64_t now) const {
    return capacity - (writtenFrames - played(now));
}

void PacedBuffer::start(std::int64_t now) {
    playedAtStart = played(now);
    startTime = now;
    running = true;
}

std::uint64_t PacedBuffer::write(std::int64_t now, std::uint64_t count) {
    if (running && played(now) == writtenFrames) {
        // Ran dry: the position stays where the sound stopped until the buffer is full again.
        playedAtStart = writtenFrames;
        running = false;
    }
    const std::uint64_t taken = std::min(count, room(now));
    writtenFrames += taken;
    if (!running && writtenFrames - playedAtStart == capacity)
        start(now);
    return taken;
}

void PacedBuffer::flush(std::int64_t now) {
    if (!running)
        start(now);
}

std::int64_t PacedBuffer::timeUntilRoom(std::int64_t now, std::uint64_t frames) const {
    const std::uint64_t free = room(now);
    if (free >= frames)
        return 0;
    if (!running)
        return -1;
    const std::uint64_t missing = frames - free;
    // Rounded up, so that the room is there when the time is over: one frame at 44100 frames/s
    // takes 22676 ns, as 22675 would fall just short.
    return static_cast<std::int64_t>((missing * 1'000'000'000 + rate - 1) / rate);
}

} // namespace zorvik
