// Escape and a window close in every span of the schedule. A real run reaches the last scene after almost
// three minutes, so these drive the fast-clock copy of the demo: the demo itself, with its own track, whose
// music clock runs fastClockSpeed times as fast on a silent output. Each way out ends the show at once with
// status 0 and leaves the X screen as it found it: the same size, no grab of keyboard or pointer.

#include "copies/fast_clock.h"
#include "runtime/globals.h"
#include "support/running_show.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <thread>

namespace zorvik::testing {
namespace {

enum class WayOut { escape, windowClose };

struct Moment {
    const char* span;
    int bars; // a moment in the middle of the span
    WayOut way;
};

class WaysOutTest : public ::testing::TestWithParam<Moment> {};

TEST_P(WaysOutTest, EndsTheShowAtOnceWithZeroAndLeavesTheScreenAsItWas) {
    const Moment& moment = GetParam();
    RunningShow show(ZORVIK_FAST_CLOCK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const ScreenState before = screenState(show.screen.name());
    // The first pictures come with the first ms of music.
    ASSERT_TRUE(show.waitForPictures(30000)) << show.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(moment.bars * bar / fastClockSpeed));
    ASSERT_EQ(waitpid(show.demo.pid, nullptr, WNOHANG), 0) << "the show ended by itself: " << show.errors();

    const long long asked = nowMs();
    if (moment.way == WayOut::escape)
        shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    else
        ASSERT_TRUE(requestClose(show.screen.name(), show.window));
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    const long long tookMs = nowMs() - asked;
    std::printf("%s at bar %d: ended %lld ms after the way out was taken\n", moment.span, moment.bars,
                tookMs);

    // The stem's step trace starts at bar 56: whether it is there tells that the clock got where it should.
    const bool pastTheStemStart = readFile(show.demo.stdoutPath).find("sidx:") != std::string::npos;
    EXPECT_EQ(pastTheStemStart, moment.bars > 56) << "the show was not in the " << moment.span << " span";

    const ScreenState after = screenState(show.screen.name());
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(after.keyboardFree);
    EXPECT_TRUE(after.pointerFree);
}

std::string momentName(const ::testing::TestParamInfo<Moment>& info) {
    return std::string(info.param.way == WayOut::escape ? "EscapeIn" : "WindowCloseIn") + info.param.span;
}

INSTANTIATE_TEST_SUITE_P(
    EverySpan, WaysOutTest,
    ::testing::Values(Moment{"Opening", 6, WayOut::escape}, Moment{"Opening", 6, WayOut::windowClose},
                      Moment{"Shards", 18, WayOut::escape}, Moment{"Shards", 18, WayOut::windowClose},
                      Moment{"Planes", 30, WayOut::escape}, Moment{"Planes", 30, WayOut::windowClose},
                      Moment{"Gallery", 46, WayOut::escape}, Moment{"Gallery", 46, WayOut::windowClose},
                      Moment{"Stem", 64, WayOut::escape}, Moment{"Stem", 64, WayOut::windowClose},
                      Moment{"Tree", 80, WayOut::escape}, Moment{"Tree", 80, WayOut::windowClose},
                      Moment{"Flock", 98, WayOut::escape}, Moment{"Flock", 98, WayOut::windowClose}),
    momentName);

} // namespace
} // namespace zorvik::testing
