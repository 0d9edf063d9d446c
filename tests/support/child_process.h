// SPDX-License-Identifier: MIT
#pragma once

#include "support/scratch_dir.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvik::testing {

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

} // namespace zorvik::testing
