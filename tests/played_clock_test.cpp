// The position model of the ALSA output against a simulated sound device: reports that come now and then,
// with jittery time stamps, a clock that drifts from the system's, a pointer that moves in steps, and a
// writer that falls behind until the device runs dry.

#include "runtime/player/played_clock.h"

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
    int jitterUs;              // error of each report's time stamp, up to this either way
    double drift;              // the device's rate against the system clock, relative
    std::uint64_t pointerStep; // the device's count moves in steps of this many frames
    bool underrun; // the writer stalls from 3 s to 5 s (no writes, no looks); the device runs dry at 4 s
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

    double played = 0;
    std::uint64_t written = 0;
    bool running = false;
    std::uint64_t last = 0;
    double squares = 0;
    int asked = 0;
    Outcome outcome;
    for (int step = 0; step <= 100000; ++step) {
        const std::int64_t now = std::int64_t{step} * 100'000;
        if (running) {
            played = std::min(played + framesPerStep, static_cast<double>(written));
            running = played < static_cast<double>(written);
        }
        bool started = false;
        const bool starving = s.underrun && now >= 3'000'000'000 && now < 5'000'000'000;
        if (step % periodSteps == 0 && !starving) {
            written = std::max(written, static_cast<std::uint64_t>(played + bufferFrames));
            clock.setWritten(written);
            started = !running;
            running = true;
        }
        // The output looks at the device after each write that starts it, and every reportEveryMs.
        if (started || (!starving && step % (s.reportEveryMs * 10) == 0)) {
            const auto counted = static_cast<std::uint64_t>(played) / s.pointerStep * s.pointerStep;
            clock.report(now + std::int64_t{jitter(random)} * 1000, counted, running);
        }
        if (step % 10 == 0) {
            const std::uint64_t position = clock.position(now);
            outcome.backwardSteps += position < last;
            outcome.beyondWritten += position > written;
            if (position > last)
                outcome.largestStepMs = std::max(outcome.largestStepMs, (position - last) * 1000.0 / rate);
            last = position;
            const double errorMs = (static_cast<double>(position) - played) * 1000.0 / rate;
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
    };
    for (const Scenario& s : scenarios) {
        const Outcome o = simulate(s);
        EXPECT_EQ(o.backwardSteps, 0) << s.name;
        EXPECT_EQ(o.beyondWritten, 0) << s.name;
        EXPECT_LT(o.rmsMs, 1.0) << s.name << ", largest error " << o.maxMs << " ms";
        // Asked every ms, it moves about 1 ms each time: no jumps.
        EXPECT_LT(o.largestStepMs, 1.5) << s.name;
    }
}

TEST(PlayedClock, LargeDifferencesResetTheModelWithoutGoingBackwards) {
    constexpr std::int64_t ms = 1'000'000;
    PlayedClock clock(rate);
    clock.setWritten(10 * rate);
    clock.report(0, 0, true);
    EXPECT_EQ(clock.position(1000 * ms), rate);

    // The device says it is 100 ms behind: the position holds until the device has caught up.
    clock.report(1000 * ms, rate * 9 / 10, true);
    EXPECT_EQ(clock.position(1050 * ms), rate);
    EXPECT_EQ(clock.position(1100 * ms), rate);
    EXPECT_EQ(clock.position(1200 * ms), rate * 11 / 10);

    // The device says it is 300 ms ahead: the position goes there at once.
    clock.report(1200 * ms, rate * 14 / 10, true);
    EXPECT_EQ(clock.position(1200 * ms), rate * 14 / 10);

    // Stopped: it holds.
    clock.report(1300 * ms, rate * 15 / 10, false);
    EXPECT_EQ(clock.position(5000 * ms), rate * 15 / 10);
}
