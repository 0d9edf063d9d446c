// The whole program on a private X screen, from the music start to each way out. Copies of the demo with
// fixture tracks in place of its music keep this to seconds: 20 s of mono (long), 3030 ms of chirp (short),
// and a picture where the music should be (broken).

#include "support/window_probe.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace zorvik::testing;

namespace {

const char* const caption = "Zorvik and Meranthea";

struct RunningShow {
    VirtualScreen screen{640, 360};
    Child demo;
    std::string window;
    long long startedMs = 0;

    explicit RunningShow(const char* binary) {
        if (!screen.ok())
            return;
        // Lower bounds on how long the show ran are taken from its start: on a loaded machine the window may
        // be noticed only well after it appeared.
        startedMs = nowMs();
        demo = startProgram(binary, screen.name());
        window = waitForWindow(screen.name(), caption, 30000);
    }

    // Frames of the scene light the window; until the frame loop runs it stays black.
    bool waitForPictures(int timeoutMs) const {
        const long long deadline = nowMs() + timeoutMs;
        while (nowMs() < deadline) {
            if (litShare(screen.name(), window) > 0.05)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string errors() const { return readFile(demo.stderrPath); }
};

} // namespace

TEST(Show, GetsPastTheSoundWaitShowsFramesAndEscapeEndsItWithZero) {
    RunningShow show(ZORVIK_LONG_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_TRUE(show.waitForPictures(15000)) << show.errors();

    shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    EXPECT_EQ(show.errors().find("did not start"), std::string::npos) << show.errors();
}

TEST(Show, ClosingTheWindowEndsItWithZero) {
    RunningShow show(ZORVIK_LONG_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    ASSERT_TRUE(show.waitForPictures(15000)) << show.errors();

    ASSERT_TRUE(requestClose(show.screen.name(), show.window));
    // The normal end: device dropped, player stopped and its thread joined.
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
}

TEST(Show, EndsByItselfTheEndMarginBeforeItsTrackDoes) {
    RunningShow show(ZORVIK_SHORT_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_EQ(waitForExit(show.demo, 30000), 0) << show.errors();
    // The sound played at least 3030 - 200 ms of its track.
    EXPECT_GE(nowMs() - show.startedMs, 2830) << show.errors();
}

TEST(Show, WhenItsMusicCannotStartItSaysSoAndEndsWithTwo) {
    RunningShow show(ZORVIK_BROKEN_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_EQ(waitForExit(show.demo, 30000), 2) << show.errors();
    EXPECT_GE(nowMs() - show.startedMs, 5000) << "it gave the music less than 5 s";
    const std::string errors = show.errors();
    EXPECT_NE(errors.find("zorvik: the music did not start within 5 s"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no decodable"), std::string::npos) << errors;
}
