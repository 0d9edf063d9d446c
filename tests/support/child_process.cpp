// SPDX-License-Identifier: MIT
#include "support/child_process.h"

#include "support/shell.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik::testing {

// Runs a program as a child process and collects how it ended. startProgram forks; the child
// points its output at two scratch files, sets its environment and executes the program, while the
// parent returns at once with the pid and the paths. waitForExit then polls that pid and reaps it,
// so it is meant to be called once per child.
Child startProgram(const std::string& program, const std::string& display,
                   const std::vector<std::string>& extraEnv, const std::vector<std::string>& args) {
    Child child;
    child.files = std::make_shared<ScratchDir>("zorvik-child");
    child.stdoutPath = child.files->file("out");
    child.stderrPath = child.files->file("err");
    const int out = open(child.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers borrow from program and args, which stay alive in the forked child's own copy
    // of memory until execv.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    child.pid = fork();
    if (child.pid == 0) {
        // As a terminal starts it, whatever the test runner ignores (a runner started in the background
        // ignores SIGINT, and the child would inherit that).
        for (int signal : {SIGINT, SIGHUP, SIGTERM, SIGPIPE})
            std::signal(signal, SIG_DFL);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        for (const std::string& entry : extraEnv)
            putenv(const_cast<char*>(entry.c_str()));
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and the unflushed stdio
        // buffers copied from the parent.
        _exit(127);
    }
    close(out);
    close(err);
    return child;
}

int waitForExit(Child& child, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid)
            break;
        if (nowMs() > deadline) {
            kill(child.pid, SIGKILL);
            // The killed child still has to be reaped, or it would stay a zombie.
            waitpid(child.pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by SIGTERM (15) gives 143.
    return 128 + WTERMSIG(status);
}

} // namespace zorvik::testing
