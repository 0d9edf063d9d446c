// SPDX-License-Identifier: MIT
// The display goes away under the running demo (its X server killed), while the window is made and
// settled and in the show: the demo says so in one line and ends with status 1, whichever of its threads
// notices, never by a signal.

#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

} // namespace
