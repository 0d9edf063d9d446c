// SPDX-License-Identifier: MIT
// --loop on the fast-clock copy of the demo: when the music ends the show starts again, round after round,
// and Escape in the third round ends it with 0 and the screen as it was. That every round starts as the first
// did is replayed exactly in capture_rounds_test.

#include "copies/fast_clock.h"
#include "support/child_process.h"
#include "support/running_show.h"
#include "support/shell.h"
#include "support/whole_show.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>

namespace zorvik::testing {
namespace {

// The stem's last spawn of a round writes "sidx:32" four times on standard output, which the show flushes
// when it ends.
int stemsGrown(const RunningShow& show) {
    const std::string trace = readFile(show.demo.stdoutPath);
    const std::string first = "sidx:1sidx:1sidx:1sidx:1sidx:2";
    int stems = 0;
    for (std::size_t at = trace.find(first); at != std::string::npos; at = trace.find(first, at + 1))
        ++stems;
    return stems;
}

TEST(Loop, RoundAfterRoundUntilEscapeInTheThirdEndsItWithZero) {
    RunningShow show(ZORVIK_FAST_CLOCK_BINARY, {}, {"--loop"});
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const ScreenState before = screenState(show.screen.name());
    ASSERT_TRUE(show.waitForPictures(30000)) << show.errors();
    // Two whole rounds and the start of the third: a round at the fast clock, and the start between rounds.
    const int roundMs = trackLengthMs / fastClockSpeed;
    const long long until = nowMs() + 2 * roundMs + roundMs / 2 + 4000;
    while (nowMs() < until) {
        ASSERT_EQ(waitpid(show.demo.pid, nullptr, WNOHANG), 0)
            << "the show ended by itself: " << show.errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    EXPECT_GE(stemsGrown(show), 2) << "two rounds grew their stem";

    const ScreenState after = screenState(show.screen.name());
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(after.keyboardFree);
    EXPECT_TRUE(after.pointerFree);
}

} // namespace
} // namespace zorvik::testing
