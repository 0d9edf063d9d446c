// SPDX-License-Identifier: MIT
// The rule by which the player gives up a sound output, on a synthetic clock: outputs that play, start
// slowly, stall for a while or for good, refuse frames, or say they failed.

#include "platform/player/output_watch.h"

#include <gtest/gtest.h>

#include <functional>

using zorvik::OutputWatch;

namespace {

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t stallLimit = 3000 * ms;

// What an output reports at a time: frames taken and played, frames waiting for it, a failure.
struct Report {
    std::uint64_t written;
    std::uint64_t played;
    bool waiting;
    bool failed;
};

struct Course {
    const char* name;
    std::function<Report(std::int64_t atMs)> at;
    std::int64_t givenUpAtMs; // -1: never within the 20 s watched
    bool stalled;
};

// 44.1 frames a ms, a buffer of 1000 ms ahead.
std::uint64_t framesAt(std::int64_t atMs) {
    return static_cast<std::uint64_t>(atMs * 441 / 10);
}

const Course courses[] = {
    {"plays",
     [](std::int64_t t) {
         return Report{framesAt(t + 1000), framesAt(t), true, false};
     },
     -1, false},
    {"starts after 2.9 s",
     [](std::int64_t t) {
         return Report{framesAt(1000), t < 2900 ? 0 : framesAt(t - 2900), true, false};
     },
     -1, false},
    {"stalls for 2.9 s and plays on",
     [](std::int64_t t) {
         const std::int64_t heard = t < 5000 ? t : t < 7900 ? 5000 : t - 2900;
         return Report{framesAt(heard + 1000), framesAt(heard), true, false};
     },
     -1, false},
    {"stalls at 5 s for good",
     [](std::int64_t t) {
         const std::int64_t heard = std::min<std::int64_t>(t, 5000);
         return Report{framesAt(heard + 1000), framesAt(heard), true, false};
     },
     8000, true},
    {"takes nothing from the start",
     [](std::int64_t) {
         return Report{0, 0, true, false};
     },
     3000, true},
    {"played everything, nothing left to write",
     [](std::int64_t t) {
         const std::int64_t heard = std::min<std::int64_t>(t, 5000);
         return Report{framesAt(5000), framesAt(heard), heard < 5000, false};
     },
     -1, false},
    {"fails at 4 s",
     [](std::int64_t t) {
         return Report{framesAt(t + 1000), framesAt(t), true, t >= 4000};
     },
     4000, false},
    {"fails after playing everything",
     [](std::int64_t t) {
         return Report{framesAt(5000), framesAt(5000), false, t >= 6000};
     },
     6000, false},
};

TEST(OutputWatch, GivesUpAnOutputThatFailsOrTakesAndPlaysNothingForThreeBuffersWhileFramesWait) {
    for (const Course& course : courses) {
        SCOPED_TRACE(course.name);
        OutputWatch watch(stallLimit);
        std::int64_t givenUpAt = -1;
        // Looked at every 10 ms, from a monotonic clock far from 0.
        for (std::int64_t t = 0; t <= 20000 && givenUpAt < 0; t += 10) {
            const Report r = course.at(t);
            if (watch.givenUp(7'000'000 * ms + t * ms, r.written, r.played, r.waiting, r.failed))
                givenUpAt = t;
        }
        EXPECT_EQ(givenUpAt, course.givenUpAtMs);
        if (givenUpAt >= 0) {
            EXPECT_EQ(watch.stalled(), course.stalled);
        }
    }
}

} // namespace
