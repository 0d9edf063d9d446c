// SPDX-License-Identifier: MIT
// The whole show under valgrind, drawn by the capture tool as the demo builds, runs and tears down every
// scene: no block our code allocated, itself or through the engine, is left definitely lost. Mesa and X
// lose a few blocks of their own; those are theirs.

#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zorvik::testing;

namespace {

// A loss record's stack, innermost first, as valgrind prints it after "definitely lost". The allocator's
// own frames (valgrind's preload) are passed over; frames of the engine lead on to whoever called it. The
// block is ours when the walk reaches our executable (a frame "in" it, or one with our source and line)
// before any other library, or a library valgrind can no longer name ("???", unloaded by then).
bool allocatedByUs(const std::vector<std::string>& stack, const std::string& executable) {
    for (const std::string& frame : stack) {
        if (frame.find("vgpreload_") != std::string::npos ||
            frame.find("libIrrlicht.so") != std::string::npos)
            continue;
        const std::size_t in = frame.rfind("(in ");
        if (in == std::string::npos)
            return frame.find(": ???") == std::string::npos && frame.rfind(')') != std::string::npos;
        return frame.compare(in + 4, executable.size(), executable) == 0;
    }
    return false;
}

// The stacks of valgrind's "definitely lost" records that allocatedByUs counts as ours, one text each.
std::vector<std::string> ourLosses(const std::string& log, const std::string& executable) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::string line;
    bool inRecord = false;
    std::string record;
    std::vector<std::string> stack;
    const auto close = [&] {
        if (inRecord && allocatedByUs(stack, executable))
            found.push_back(record);
        inRecord = false;
        record.clear();
        stack.clear();
    };
    while (std::getline(lines, line)) {
        if (line.find("are definitely lost in loss record") != std::string::npos) {
            close();
            inRecord = true;
        } else if (inRecord &&
                   (line.find(" at 0x") != std::string::npos || line.find(" by 0x") != std::string::npos)) {
            stack.push_back(line);
        } else if (inRecord) {
            close();
            continue;
        }
        if (inRecord)
            record += line + "\n";
    }
    close();
    return found;
}

const std::string capture = ZORVIK_CAPTURE;

struct RecordCase {
    const char* name;
    std::vector<std::string> stack;
    bool ours;
};

TEST(LeakRecords, AreOursWhenTheStackReachesOurCodeBeforeAnyOtherLibrary) {
    const std::string us = "(in " + capture + ")";
    const std::string alloc = "==1==    at 0x4841F2F: operator new(unsigned long) (in "
                              "/usr/libexec/valgrind/vgpreload_memcheck-amd64-linux.so)";
    const std::string engine =
        "==1==    by 0x4B6B862: irr::scene::CSceneManager::createRotationAnimator("
        "irr::core::vector3d<float> const&) (in /usr/lib/x86_64-linux-gnu/libIrrlicht.so.1.8.5)";
    const std::string ours = "==1==    by 0x1390CF: zorvik::buildLitSphere(irr::scene::ISceneManager*) " + us;
    const std::string main = "==1==    by 0x118D7A: main " + us;
    const std::string unloaded = "==1==    by 0x6CCAD5B: ???";
    const std::string x =
        "==1==    by 0x4C9D1A2: XOpenDisplay (in /usr/lib/x86_64-linux-gnu/libX11.so.6.4.0)";
    const std::string withSource = "==1==    by 0x1390CF: zorvik::buildLitSphere() (lit_sphere.cpp:28)";
    const std::vector<RecordCase> cases = {
        {"made by the engine for us", {alloc, engine, ours, main}, true},
        {"made by our own code", {alloc, ours, main}, true},
        {"our code with debug information", {alloc, engine, withSource}, true},
        {"inside a library valgrind no longer names", {alloc, unloaded, unloaded, engine, main}, false},
        {"inside X, called by the engine for us", {alloc, x, engine, ours}, false},
        {"no stack", {}, false},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(allocatedByUs(c.stack, capture), c.ours) << c.name;

    const std::string log =
        "==1== 56 bytes in 1 blocks are definitely lost in loss record 2 of 9\n" + alloc + "\n" + engine +
        "\n" + ours +
        "\n==1== \n"
        "==1== 112 (56 direct, 56 indirect) bytes in 1 blocks are definitely lost in loss "
        "record 8 of 9\n" +
        alloc + "\n" + unloaded + "\n==1== \n";
    const std::vector<std::string> found = ourLosses(log, capture);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("createRotationAnimator"), std::string::npos) << found[0];
}

TEST(CaptureUnderValgrind, LosesNoBlockOfOursThroughTheWholeShow) {
    const std::string valgrind = shellOutput("command -v valgrind");
    if (valgrind.empty())
        GTEST_SKIP() << "valgrind is not installed";
    VirtualScreen screen(320, 240);
    ASSERT_TRUE(screen.ok());
    ScratchDir folder("zorvik-capture-leaks");
    ASSERT_FALSE(folder.path().empty());
    // One frame a second of music in a tiny window: every scene is built, run and torn down, for about a
    // minute under valgrind.
    const std::string log = folder.file("valgrind.log");
    Child child = startProgram(valgrind, screen.name(), {},
                               {"--leak-check=full", "--show-leak-kinds=definite", "--num-callers=40",
                                "--log-file=" + log, capture, "--size", "64x36", "--fps", "1", "--at",
                                "180000", "--out", folder.path()});
    ASSERT_EQ(waitForExit(child, 540000), 0) << readFile(child.stderrPath);
    const std::string report = readFile(log);
    ASSERT_NE(report.find("HEAP SUMMARY"), std::string::npos) << report;
    for (const std::string& loss : ourLosses(report, capture))
        ADD_FAILURE() << "a block of ours is lost:\n" << loss;
}

} // namespace
