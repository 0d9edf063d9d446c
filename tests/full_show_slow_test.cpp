// SPDX-License-Identifier: MIT
// The real binary plays the whole show on a private X screen, silently, and ends by itself. It takes as long
// as the music (about 3.5 minutes in all), so it is labelled slow and runs apart from the other tests: the
// unthrottled frame loop would otherwise starve their timing checks, and two of them its own. Work at the
// lowest priority beside it takes only what the frame loop leaves (scripts/test runs its sanitizer work so).

#include "platform/player/mp3_scan.h"
#include "platform/resources.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace zorvik::testing;

namespace {

// The stem's trace: four children per spawn step, all printing the step index they were made with, one
// step after the other from 1. Returns the last step, or -1 when the text is anything else.
int stemSteps(const std::string& trace) {
    int step = 0;
    std::size_t at = 0;
    while (at < trace.size()) {
        ++step;
        const std::string four = [&] {
            const std::string one = "sidx:" + std::to_string(step);
            return one + one + one + one;
        }();
        if (trace.compare(at, four.size(), four) != 0)
            return -1;
        at += four.size();
    }
    return step;
}

// Polls the file until it contains text; returns the time it was first seen, or -1 after timeoutMs.
long long whenFileSays(const std::string& path, const std::string& text, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        if (readFile(path).find(text) != std::string::npos)
            return nowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

} // namespace

TEST(FullShowSlow, PlaysSilentlyToTheEndAndEndsWithZeroOnTime) {
    const zorvik::ResourceBytes music = zorvik::findResource("music.mp3", "MP3");
    ASSERT_TRUE(music) << "no embedded music";
    const long long lengthMs = zorvik::scanMp3(music.data, music.size).lengthMs();
    ASSERT_GT(lengthMs, 200);

    // A small screen keeps the software renderer's frames short, so the end test comes often.
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    // No sound device, even on a machine that has one: the silent output is paced by the clock alone.
    Child demo = startProgram(ZORVIK_BINARY, screen.name(), {"ALSA_CONFIG_PATH=/dev/null"});

    // The player announces its silent output as it opens the track, just before the music starts.
    const long long musicStart = whenFileSays(demo.stderrPath, "plays silently", 120000);
    ASSERT_GT(musicStart, 0) << readFile(demo.stderrPath);

    const int status = waitForExit(demo, static_cast<int>(lengthMs) + 60000);
    const long long ran = nowMs() - musicStart;
    EXPECT_EQ(status, 0) << readFile(demo.stderrPath);
    // The music starts a few ms after its announcement, which the polling above sees up to a few ms late
    // on a busy machine; the lower bound allows for that much.
    constexpr int pollingSlackMs = 20;
    EXPECT_GE(ran, lengthMs - 200 - pollingSlackMs);
    // The show ends on the first frame past the margin (the end test's own cases are unit-tested); on an idle
    // machine that is well within 500 ms, but one slow frame of a loaded software renderer can take longer,
    // so the bound here only says the show did not run on.
    EXPECT_LE(ran, lengthMs - 200 + 2000);

    // Nothing but the stem's trace; the stem takes all its 32 steps unless a slow frame delays the last
    // one past the tree cue, which clears it away.
    const std::string trace = readFile(demo.stdoutPath);
    const int steps = stemSteps(trace);
    EXPECT_GE(steps, 31) << trace;
    EXPECT_LE(steps, 32) << trace;
}
