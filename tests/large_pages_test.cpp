// SPDX-License-Identifier: MIT
// The heap the start sets up: a block the size of a texture or a frame comes from the part of the heap the
// kernel was asked to back with 2 MiB pages, not from a mapping of its own. Under a limit on the process's
// data the demo runs as it would without large pages, and where memory runs out it says so.

#include "platform/large_pages.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik {
namespace {

// The flags the kernel lists for the mapping that holds address, empty when none holds it.
std::string flagsOfMappingAt(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

TEST(LargePages, TextureSizedBlocksComeFromTheAdvisedHeap) {
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    useLargePagesForHeap(std::size_t{64} << 20);
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{8} << 20}) {
        void* block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        const std::string flags = flagsOfMappingAt(reinterpret_cast<std::uintptr_t>(block));
        EXPECT_NE(flags.find(" hg"), std::string::npos) << size << " bytes: " << flags;
        EXPECT_LE(reinterpret_cast<std::uintptr_t>(block), reinterpret_cast<std::uintptr_t>(sbrk(0)))
            << size << " bytes lie outside the heap";
        std::free(block);
    }
}

// The demo in a window under `ulimit -d` (KiB): with room for the show it runs (250 MB is less than the
// heap's reserve of 256 MiB alone), and with too little it ends with one line that names memory.
TEST(LargePages, UnderADataLimitTheDemoRunsWhereItFitsAndOtherwiseSaysMemoryRanOut) {
    testing::VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    const struct {
        int kib;
        bool runs;
    } limits[] = {{250000, true}, {80000, false}};
    for (const auto& limit : limits) {
        SCOPED_TRACE("ulimit -d " + std::to_string(limit.kib));
        testing::Child demo = testing::startProgram(
            "/bin/sh", screen.name(), {},
            {"-c", "ulimit -d " + std::to_string(limit.kib) + " && exec \"$0\" --mute --window",
             ZORVIK_BINARY});
        if (!limit.runs) {
            EXPECT_EQ(testing::waitForExit(demo, 60000), 1);
            const std::string err = testing::readFile(demo.stderrPath);
            EXPECT_EQ(err.rfind("zorvik: not enough memory for the show (", 0), 0u) << err;
            continue;
        }
        const std::string window = testing::waitForWindow(screen.name(), "Zorvik and Meranthea", 30000);
        ASSERT_FALSE(window.empty()) << testing::readFile(demo.stderrPath);
        // The scene built and the music started: a few seconds into the show it still runs.
        std::this_thread::sleep_for(std::chrono::seconds(8));
        ASSERT_EQ(waitpid(demo.pid, nullptr, WNOHANG), 0) << testing::readFile(demo.stderrPath);
        testing::shellOutput("DISPLAY=" + screen.name() + " xdotool key --window " + window + " Escape");
        EXPECT_EQ(testing::waitForExit(demo, 10000), 0) << testing::readFile(demo.stderrPath);
    }
}

} // namespace
} // namespace zorvik
