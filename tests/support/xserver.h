// SPDX-License-Identifier: MIT
#pragma once

#include "support/scratch_dir.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvik::testing {

// A private Xvfb screen of the given size (24-bit, so GLX works) for driving the real binary; extraArgs go
// to Xvfb (for example "-extension", "GLX" for a screen without OpenGL).
class VirtualScreen {
  public:
    VirtualScreen(int width, int height, const std::vector<std::string>& extraArgs = {});
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool ok() const { return pid > 0 && !display.empty(); }
    const std::string& name() const { return display; }

  private:
    pid_t pid = -1;
    std::string display;
};

// A child process with its standard output and error captured to files, in a scratch folder that goes
// when the last copy of the child does.
struct Child {
    pid_t pid = -1;
    std::string stdoutPath;
    std::string stderrPath;
    std::shared_ptr<ScratchDir> files;
};

// Starts program with DISPLAY set to display ("" unsets it) plus the extra environment entries, with args
// as its arguments and the default actions of the signals that end a program.
Child startProgram(const std::string& program, const std::string& display,
                   const std::vector<std::string>& extraEnv = {}, const std::vector<std::string>& args = {});

// Waits up to timeoutMs for the child; returns its exit status, or -1 (the child is killed) on time-out,
// or 128 + signal when a signal ended it.
int waitForExit(Child& child, int timeoutMs);

// Runs a shell command and returns its standard output (trailing newline removed).
std::string shellOutput(const std::string& command);

std::string readFile(const std::string& path);

// Polls until the window with that title exists on display, up to timeoutMs; returns its id or "".
std::string waitForWindow(const std::string& display, const std::string& title, int timeoutMs);

long long nowMs();

} // namespace zorvik::testing
