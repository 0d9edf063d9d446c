// SPDX-License-Identifier: MIT
// The position model of the ALSA output against a simulated sound device: reports that come now and then,
// with jittery time stamps, a clock that drifts from the system's, a pointer that moves in steps, latency
// beyond the buffer, and a writer that falls behind until the device runs dry.

#include "platform/player/played_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using zorvik::PlayedClock;

namespace {

constexpr unsigned rate = 44100;

struct Scenario {
    const char* name;
    int reportEveryMs;
    int jitterUs;             // error of each report's time stamp, up to this either way
    double drift;             // the device's rate against the system clock, relative
    std::int64_t pointerStep; // the device's count moves in steps of this many frames
    bool underrun;            // the writer stalls from 3 s to 5 s (no writes, no looks): dry from 4 s
    int latencyMs = 0;        // from taking a frame to sounding it, counted in the device's delay
    int lateMs = 0;           // a device that says it runs takes nothing for this long after each start
};

struct Outcome {
    int backwardSteps = 0;
    int beyondWritten = 0;
    double rmsMs = 0;
    double maxMs = 0;
    double largestStepMs = 0;
};

// Ten seconds in steps of 0.1 ms; the show asks for the position every ms.
Outcome simulate(const Scenario& s) {
    constexpr double bufferFrames = rate; // one second, as the demo asks
    constexpr int periodSteps = 232;      // the writer tops up about every 1024 frames
    PlayedClock clock(rate);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> jitter(-s.jitterUs, s.jitterUs);
    const double framesPerStep = rate * (1.0 + s.drift) / 10000.0;
    const double latency = s.latencyMs * rate / 1000.0;

    double taken = 0; // frames the device has taken; each sounds `latency` later
    std::uint64_t written = 0;
    bool running = false;
    std::int64_t takingFrom = 0;
    std::uint64_t last = 0;
    double squares = 0;
    int asked = 0;
    Outcome outcome;
    for (int step = 0; step <= 100000; ++step) {
        const std::int64_t now = std::int64_t{step} * 100'000;
        if (running && now >= takingFrom) {
            taken = std::min(taken + framesPerStep, static_cast<double>(written));
            running = taken < static_cast<double>(written);
        }
        bool started = false;
        const bool starving = s.underrun && now >= 3'000'000'000 && now < 5'000'000'000;
        const auto report = [&](bool runs) {
            const std::int64_t counted = static_cast<std::int64_t>(taken) / s.pointerStep * s.pointerStep;
            clock.report(now + std::int64_t{jitter(random)} * 1000, counted - std::llround(latency), runs);
        };
        if (step % periodSteps == 0 && !starving) {
            // Each write is preceded by a look, which finds a device that ran dry stopped.
            if (!running && written > 0)
                report(false);
            written = std::max(written, static_cast<std::uint64_t>(taken + bufferFrames));
            clock.setLimit(written - static_cast<std::uint64_t>(latency));
            started = !running;
            if (started)
                takingFrom = now + std::int64_t{s.lateMs} * 1'000'000;
            running = true;
        }
        // The output looks at the device after each write that starts it, then every ms until the count
        // moves, and every reportEveryMs: frames written less the delay.
        const int everySteps = running && !clock.moving() ? 10 : s.reportEveryMs * 10;
        if (started || (!starving && step % everySteps == 0))
            report(running);
        if (step % 10 == 0) {
            const std::uint64_t position = clock.position(now);
            outcome.backwardSteps += position < last;
            outcome.beyondWritten += position > written;
            if (position > last)
                outcome.largestStepMs = std::max(outcome.largestStepMs, (position - last) * 1000.0 / rate);
            last = position;
            const double heard = std::max(0.0, taken - latency);
            const double errorMs = (static_cast<double>(position) - heard) * 1000.0 / rate;
            squares += errorMs * errorMs;
            outcome.maxMs = std::max(outcome.maxMs, std::fabs(errorMs));
            ++asked;
        }
    }
    outcome.rmsMs = std::sqrt(squares / asked);
    return outcome;
}

} // namespace

TEST(PlayedClock, FollowsTheDeviceClosely) {
    const Scenario scenarios[] = {
        {"a report every period", 23, 0, 0.0, 1, false},
        {"jittery time stamps", 23, 500, 0.0, 1, false},
        {"a fast device", 23, 200, +0.001, 1, false},
        {"a slow device", 23, 200, -0.001, 1, false},
        {"a report every half second", 500, 200, 0.0005, 1, false},
        {"a pointer that moves by the ms", 23, 200, 0.0, 44, false},
        {"an underrun", 23, 200, 0.0001, 1, true},
        {"a sound server's latency beyond the buffer", 47, 200, 0.0, 1, false, 43},
        {"latency and an underrun", 47, 200, 0.0, 1, true, 43},
        {"a device that starts late", 47, 200, 0.0, 1, true, 0, 20},
        {"a late start, latency and an underrun", 23, 200, 0.0, 1, true, 43, 20},
    };
    for (const Scenario& s : scenarios) {
        const Outcome o = simulate(s);
        EXPECT_EQ(o.backwardSteps, 0) << s.name;
        EXPECT_EQ(o.beyondWritten, 0) << s.name;
        EXPECT_LT(o.rmsMs, 1.0) << s.name << ", largest error " << o.maxMs << " ms";
        // Asked every ms, it moves about 1 ms each time: no jumps.
        EXPECT_LT(o.largestStepMs, 2.0) << s.name;
    }
}

TEST(PlayedClock, LargeDifferencesResetTheModelWithoutGoingBackwards) {
    constexpr std::int64_t ms = 1'000'000;
    constexpr std::int64_t second = rate;
    PlayedClock clock(rate);
    clock.setLimit(10 * rate);
    clock.report(0, 0, false);
    clock.report(0, 0, true);
    EXPECT_EQ(clock.position(10 * ms), 0u) << "started, but nothing has come out yet";
    clock.report(10 * ms, second / 100, true);
    EXPECT_EQ(clock.position(1000 * ms), rate);

    // The device says it is 100 ms behind: the position holds until the device has caught up.
    clock.report(1000 * ms, second * 9 / 10, true);
    EXPECT_EQ(clock.position(1050 * ms), rate);
    EXPECT_EQ(clock.position(1100 * ms), rate);
    EXPECT_EQ(clock.position(1200 * ms), rate * 11 / 10);

    // The device says it is 300 ms ahead: the position goes there at once.
    clock.report(1200 * ms, second * 14 / 10, true);
    EXPECT_EQ(clock.position(1200 * ms), rate * 14 / 10);

    // Stopped: it holds.
    clock.report(1300 * ms, second * 15 / 10, false);
    EXPECT_EQ(clock.position(5000 * ms), rate * 15 / 10);
}
