// SPDX-License-Identifier: MIT
#pragma once

// The capture tool run as a person runs it, on a private X screen, in a scratch folder of its own. Header
// only: ZORVIK_CAPTURE, the tool's path, is known to the capture tests alone.

#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zorvik::testing {

class CaptureFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { screen = new VirtualScreen(640, 480); }
    static void TearDownTestSuite() {
        delete screen;
        screen = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(screen->ok());
        ASSERT_FALSE(folder.empty());
    }

    // Runs the tool; returns its exit status and keeps what it said on standard error and output.
    int capture(const std::vector<std::string>& args, const std::string& display,
                const std::vector<std::string>& env = {}) {
        Child child = startProgram(ZORVIK_CAPTURE, display, env, args);
        const int status = waitForExit(child, 120000);
        err = readFile(child.stderrPath);
        out = readFile(child.stdoutPath);
        std::filesystem::remove(child.stdoutPath);
        std::filesystem::remove(child.stderrPath);
        return status;
    }
    int capture(const std::vector<std::string>& args) { return capture(args, screen->name()); }

    static inline VirtualScreen* screen = nullptr;
    ScratchDir scratch{"zorvik-capture-test"};
    const std::string folder = scratch.path();
    std::string err;
    std::string out;
};

} // namespace zorvik::testing
