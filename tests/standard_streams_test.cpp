// SPDX-License-Identifier: MIT
// Both programs with their standard streams as a careless caller leaves them: closed (`>&-`), so that the
// X connection would take the number and the stem trace would go into it; and on a device that refuses
// every write (`>/dev/full`), where the help, the version and the screening's report are lost and must
// not be reported as written.

#include "copies/fast_clock.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zorvik::testing;

namespace {

std::string linkOf(pid_t pid, int fd) {
    char target[256] = {};
    const std::string path = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    const ssize_t size = readlink(path.c_str(), target, sizeof target - 1);
    return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

// The whole show on the fast clock, full screen (its connection opened first), with standard input and
// output closed: both are on /dev/null while it runs, the trace from bar 56 on goes nowhere, and it ends as
// usual.
TEST(StandardStreams, ClosedStandardStreamsAreOpenedOnDevNullAndTheShowRunsToItsEnd) {
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    Child demo =
        startProgram("/bin/sh", screen.name(), {}, {"-c", "exec \"$0\" <&- >&-", ZORVIK_FAST_CLOCK_BINARY});
    ASSERT_FALSE(waitForWindow(screen.name(), "Zorvik and Meranthea", 30000).empty())
        << readFile(demo.stderrPath);
    EXPECT_EQ(linkOf(demo.pid, 0), "/dev/null");
    EXPECT_EQ(linkOf(demo.pid, 1), "/dev/null");
    // The whole show on the fast clock takes about 13 s.
    EXPECT_EQ(waitForExit(demo, 60000), 0) << readFile(demo.stderrPath);
}

TEST(StandardStreams, AnAnswerThatCannotBeWrittenEndsWithAnErrorAndSaysWhy) {
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    const struct {
        const char* program;
        std::vector<std::string> args;
        int status;
        const char* line;
    } cases[] = {
        {ZORVIK_BINARY, {"--help"}, 74, "zorvik: cannot write to standard output: No space left on device\n"},
        {ZORVIK_BINARY,
         {"--version"},
         74,
         "zorvik: cannot write to standard output: No space left on device\n"},
        {ZORVIK_CAPTURE,
         {"--help"},
         1,
         "zorvik-capture: cannot write to standard output: No space left on device\n"},
        // A second of the show screened: the report is all the run gives.
        {ZORVIK_CAPTURE,
         {"--screening", "--size", "64x36", "--fps", "10", "--from", "1000", "--to", "2000"},
         1,
         "zorvik-capture: cannot write to standard output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        std::string line = c.program;
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE(line);
        std::vector<std::string> args = {"-c", "exec \"$@\" >/dev/full", "sh", c.program};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Child child = startProgram("/bin/sh", screen.name(), {}, args);
        EXPECT_EQ(waitForExit(child, 60000), c.status);
        const std::string err = readFile(child.stderrPath);
        // The line is the last thing said (the capture's progress comes before it).
        ASSERT_GE(err.size(), std::string(c.line).size()) << err;
        EXPECT_EQ(err.substr(err.size() - std::string(c.line).size()), c.line) << err;
    }
}

} // namespace
