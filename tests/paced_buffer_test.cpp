// SPDX-License-Identifier: MIT
// The silent output's pacing: a buffer played at the sample rate once full, stalling when it runs dry.

#include "platform/player/paced_buffer.h"

#include <gtest/gtest.h>

using zorvik::PacedBuffer;

TEST(PacedBuffer, StartsWhenFullPlaysAtTheRateAndHoldsWhenDry) {
    // 1000 frames a second and a buffer of 1000 frames: one frame per ms.
    PacedBuffer buffer(1000, 1000);
    constexpr std::int64_t ms = 1'000'000;
    enum Action { Write, Flush, Look };
    const struct {
        const char* what;
        std::int64_t atMs;
        Action action;
        std::uint64_t count;
        std::uint64_t taken, played, room;
    } steps[] = {
        {"half full", 0, Write, 600, 600, 0, 400},
        {"not yet started", 500, Look, 0, 0, 0, 400},
        {"filled, starts", 500, Write, 600, 400, 0, 0},
        {"playing", 800, Look, 0, 0, 300, 300},
        {"topped up", 800, Write, 500, 300, 300, 0},
        {"ran dry", 2100, Look, 0, 0, 1300, 1000},
        {"dry a while", 2500, Look, 0, 0, 1300, 1000},
        {"a little more", 2500, Write, 200, 200, 1300, 800},
        {"waits to be full", 3000, Look, 0, 0, 1300, 800},
        {"end of stream", 3000, Flush, 0, 0, 1300, 800},
        {"plays the rest", 3100, Look, 0, 0, 1400, 900},
        {"and stops there", 3500, Look, 0, 0, 1500, 1000},
    };
    // The buffer starts at 500 ms and has taken 1300 frames by 800 ms, so it runs dry at 1800 ms
    // and the count holds at 1300. The 200 frames written at 2500 ms do not fill it; only the
    // flush at 3000 ms sets them playing, and they are done at 3200 ms.
    for (const auto& s : steps) {
        const std::int64_t now = s.atMs * ms;
        std::uint64_t taken = 0;
        if (s.action == Write)
            taken = buffer.write(now, s.count);
        if (s.action == Flush)
            buffer.flush(now);
        // For a flush or a look, taken stays 0. Played and room are read after the action at the
        // same instant, so a write at 500 ms that starts the buffer still shows 0 played.
        EXPECT_EQ(taken, s.taken) << s.what;
        EXPECT_EQ(buffer.played(now), s.played) << s.what;
        EXPECT_EQ(buffer.room(now), s.room) << s.what;
    }
}

TEST(PacedBuffer, TellsHowLongUntilThereIsRoom) {
    PacedBuffer buffer(44100, 44100);
    // Fills the buffer at time 0, which also starts it.
    buffer.write(0, 44100);
    EXPECT_EQ(buffer.timeUntilRoom(0, 1024), 23'219'955); // 1024 frames at 44.1 kHz, rounded up
    // One nanosecond less would have played only 1023 whole frames, so a wait rounded down would
    // end too early.
    EXPECT_EQ(buffer.timeUntilRoom(23'219'955, 1024), 0);
    EXPECT_GE(buffer.room(23'219'955), 1024u);
    // Even an empty buffer answers -1 here, as 50000 exceeds its 44100; 0 means there is room now.
    EXPECT_EQ(PacedBuffer(44100, 44100).timeUntilRoom(0, 50000), -1) << "more than it can ever hold";
}
