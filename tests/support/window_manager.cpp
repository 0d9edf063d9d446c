// SPDX-License-Identifier: MIT
#include "support/window_manager.h"

#include "support/shell.h"
#include "support/window_probe.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik::testing {

// Runs a window manager as a child process for as long as the object lives. The constructor forks,
// then polls windowManagerName until a manager has announced itself, the child has exited or ten
// seconds are over. A program that is not installed leaves pid at -1, so the destructor has
// nothing to end.
bool WindowManager::installed(const std::string& program) {
    return !shellOutput("command -v " + program + " 2>/dev/null").empty();
}

WindowManager::WindowManager(const std::string& program, const std::string& display) {
    if (!installed(program))
        return;
    pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        // No session manager here: without this both managers wait for one.
        execlp(program.c_str(), program.c_str(), "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    const long long deadline = nowMs() + 10000;
    // With WNOHANG, waitpid gives 0 while the child still runs, so an early exit ends the wait at
    // once.
    while (nowMs() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
        if (windowManagerName(display).size()) {
            running = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

WindowManager::~WindowManager() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace zorvik::testing
