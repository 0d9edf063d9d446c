// SPDX-License-Identifier: MIT
// The real binary on a private X screen: window, caption, size and the ways out.

#include "support/caption.h"
#include "support/child_process.h"
#include "support/running_show.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <thread>

using namespace zorvik::testing;

TEST(Startup, FillsAScreenOfAnOddSizeGetsPastTheSoundWaitAndEscapeEndsItWithZero) {
    // The same program with a 20 s fixture track: it runs whether or not the real track is embedded yet.
    RunningShow show(ZORVIK_LONG_TRACK_BINARY, {}, {}, 1000, 700);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const std::string& window = show.window;
    const std::string display = show.screen.name();

    const std::string geometry =
        shellOutput("DISPLAY=" + display + " xdotool getwindowgeometry --shell " + window);
    EXPECT_NE(geometry.find("WIDTH=1000"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("HEIGHT=700"), std::string::npos) << geometry;
    EXPECT_TRUE(show.waitForPictures(15000)) << show.errors();

    // Other keys change nothing.
    shellOutput("DISPLAY=" + display + " xdotool key --window " + window + " space a Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(waitpid(show.demo.pid, nullptr, WNOHANG), 0) << "the demo ended on a key other than Escape";

    // The press ends the process without teardown; the bound only catches a hang, since a loaded machine
    // can delay the key and the exit by more than the program itself ever takes.
    shellOutput("DISPLAY=" + display + " xdotool key --window " + window + " Escape");
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    EXPECT_EQ(show.errors().find("did not start"), std::string::npos) << show.errors();
}

TEST(Startup, WithoutADisplayOrOpenGlItEndsWithOneAndSaysWhy) {
    VirtualScreen withoutGlx(640, 360, {"-extension", "GLX"});
    ASSERT_TRUE(withoutGlx.ok());
    const struct {
        const char* what;
        std::string display;
    } cases[] = {{"no display", ""}, {"a display without GLX", withoutGlx.name()}};
    for (const auto& c : cases) {
        Child demo = startProgram(ZORVIK_BINARY, c.display);
        EXPECT_EQ(waitForExit(demo, 10000), 1) << c.what;
        const std::string err = readFile(demo.stderrPath);
        EXPECT_NE(err.find("zorvik: cannot open"), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(readFile(demo.stdoutPath), "") << c.what;
    }
    // Nothing of it is left on the screen.
    EXPECT_EQ(shellOutput("DISPLAY=" + withoutGlx.name() + " xdotool search --name " +
                          exactNamePattern(demoCaption()) + " 2>/dev/null"),
              "");
}
