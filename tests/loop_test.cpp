// SPDX-License-Identifier: MIT
// --loop on the fast-clock copy of the demo: when the music ends the show starts again, round after round,
// and Escape in the third round ends it with 0 and the screen as it was. That every round starts as the first
// did is replayed exactly in capture_rounds_test.

#include "copies/fast_clock.h"
#include "support/child_process.h"
#include "support/running_show.h"
#include "support/shell.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>

namespace zorvik::testing {
namespace {

// Every round loads the first picture anew, and the engine says so in its log on standard error.
int roundsStarted(const RunningShow& show) {
    const std::string log = show.errors();
    int rounds = 0;
    for (std::size_t at = log.find("Loaded texture: jb1.jpg\n"); at != std::string::npos;
         at = log.find("Loaded texture: jb1.jpg\n", at + 1))
        ++rounds;
    return rounds;
}

TEST(Loop, RoundAfterRoundUntilEscapeInTheThirdEndsItWithZero) {
    RunningShow show(ZORVIK_FAST_CLOCK_BINARY, {}, {"--loop"});
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const ScreenState before = screenState(show.screen.name());
    // Three rounds of about 12 s each at the fast clock, and the starts between them.
    const long long deadline = nowMs() + 120000;
    while (roundsStarted(show) < 3 && nowMs() < deadline) {
        ASSERT_EQ(waitpid(show.demo.pid, nullptr, WNOHANG), 0)
            << "the show ended by itself: " << show.errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(roundsStarted(show), 3) << show.errors();
    // Into the third round's pictures, then out.
    EXPECT_TRUE(show.waitForPictures(30000)) << show.errors();
    shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();

    const ScreenState after = screenState(show.screen.name());
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(after.keyboardFree);
    EXPECT_TRUE(after.pointerFree);
}

} // namespace
} // namespace zorvik::testing
