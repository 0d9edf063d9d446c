// SPDX-License-Identifier: MIT
// The display goes away under the running demo (its X server killed), while the window is made and
// settled and in the show: the demo says so in one line and ends with status 1, whichever of its threads
// notices, never by a signal.

#include "platform/display_loss.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

using namespace zorvik::testing;

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DisplayLoss, TheDemoEndsOnceWithOneLineAndStatusOneWheneverItsDisplayGoesAway) {
    const std::string lost = "zorvik: the connection to the display was lost; the show ends\n";
    for (const int afterMs : {300, 700, 1000, 1400, 2000, 3000, 6000}) {
        SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
        VirtualScreen screen(640, 360);
        ASSERT_TRUE(screen.ok());
        // Full screen, so that the settling of the window and the following of the monitor have their
        // own connections and threads.
        Child demo = startProgram(ZORVIK_BINARY, screen.name(), {}, {"--mute"});
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        screen.killServer();
        EXPECT_EQ(waitForExit(demo, 20000), 1);
        const std::string err = readFile(demo.stderrPath);
        // Gone before the demo had its window, it could not open one; after, it lost it.
        EXPECT_EQ(
            occurrences(err, lost) + occurrences(err, "zorvik: cannot open a full-screen OpenGL window"), 1)
            << err;
    }
}

// The clean-ups a program registers (the capture's partial files) run before the process ends: a file
// registered while the display goes away is removed, one forgotten before stays.
TEST(DisplayLoss, RegisteredFilesAreRemovedBeforeTheProcessEnds) {
    VirtualScreen screen(64, 64);
    ASSERT_TRUE(screen.ok());
    const ScratchDir scratch("zorvik-display-loss");
    const std::string partial = scratch.file("video.partial");
    const std::string kept = scratch.file("still.png");
    std::ofstream(partial) << "half a video";
    std::ofstream(kept) << "a whole still";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        alarm(30); // a handler that never comes fails the test rather than hanging it
        zorvik::endOnDisplayLoss("lost\n");
        Display* display = XOpenDisplay(screen.name().c_str());
        { const zorvik::RemovedOnDisplayLoss done(kept); }
        const zorvik::RemovedOnDisplayLoss removed(partial);
        (void)!write(ready[1], "r", 1);
        for (;;) {
            XSync(display, False);
            usleep(10000);
        }
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    screen.killServer();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == zorvik::displayLostStatus) << status;
    EXPECT_NE(access(partial.c_str(), F_OK), 0) << "the registered file is still there";
    EXPECT_EQ(access(kept.c_str(), F_OK), 0) << "a file no longer registered was removed";
    close(ready[0]);
    close(ready[1]);
}

} // namespace
