// SPDX-License-Identifier: MIT
#include "support/xserver.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik::testing {

// Starts child processes for tests and waits on them with time limits. VirtualScreen forks an
// Xvfb, learns its display number through a pipe and ends it on destruction; its name can then be
// handed to startProgram and waitForWindow. A Child from startProgram is collected by waitForExit.
// The time limits count on nowMs, which reads the steady clock, so a change of the system time
// does not disturb them.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

VirtualScreen::VirtualScreen(int width, int height, const std::vector<std::string>& extraArgs) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The server inherits the pipe's write end across exec under the same number, so the number
    // can be passed as text.
    const std::string fd = std::to_string(fds[1]);
    // -noreset: by default the server resets whenever its last client leaves, and a program that opens a
    // second connection right after closing its first (the demo's desktop probe) can land in that reset.
    std::vector<const char*> args = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                     screen.c_str(), "-nolisten",  "tcp",      "-noreset"};
    for (const std::string& arg : extraArgs)
        args.push_back(arg.c_str());
    args.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        dup2(devnull, STDOUT_FILENO);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // The parent must drop its own copy of the write end: otherwise the read below would never see
    // the end of the pipe, and would hang if Xvfb died without writing.
    close(fds[1]);
    char buffer[32] = {};
    std::size_t used = 0;
    // Xvfb writes its display number once it accepts connections.
    while (used < sizeof buffer - 1) {
        const ssize_t n = read(fds[0], buffer + used, sizeof buffer - 1 - used);
        if (n <= 0)
            break;
        used += static_cast<std::size_t>(n);
        if (buffer[used - 1] == '\n')
            break;
    }
    close(fds[0]);
    if (used == 0)
        return;
    // Reading "99" and a newline makes used 3 and the name ":99".
    display = ":" + std::string(buffer, used - (buffer[used - 1] == '\n' ? 1 : 0));
    // Several test programs start and stop servers at once; make sure this one is really ours and answers.
    const long long deadline = nowMs() + 5000;
    while (nowMs() < deadline) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            XCloseDisplay(connection);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An empty name makes ok() false, while pid stays set so that the destructor still ends the
    // server.
    display.clear();
}

VirtualScreen::~VirtualScreen() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

Child startProgram(const std::string& program, const std::string& display,
                   const std::vector<std::string>& extraEnv, const std::vector<std::string>& args) {
    Child child;
    child.files = std::make_shared<ScratchDir>("zorvik-child");
    child.stdoutPath = child.files->file("out");
    child.stderrPath = child.files->file("err");
    const int out = open(child.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The argument pointers borrow the caller's strings, which outlive the exec in the forked
    // copy.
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
        // These entries come after DISPLAY is set, so one of them can override it.
        for (const std::string& entry : extraEnv)
            putenv(const_cast<char*>(entry.c_str()));
        // Unlike execvp, execv does not search PATH, so program must be a path.
        execv(program.c_str(), argv.data());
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
            // Collects the killed child, which would otherwise stay behind as a zombie.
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

std::string shellOutput(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.append(buffer, n);
        pclose(pipe);
    }
    // Strips all line ends at the end, not just one. The command's exit status is dropped, so
    // callers judge by the text alone.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

// A file that cannot be opened reads as "", just like an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string waitForWindow(const std::string& display, const std::string& title, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        // xdotool takes the title as a regular expression. The anchors keep longer titles that
        // contain it from matching, and the first of several matches wins.
        const std::string id = shellOutput("DISPLAY=" + display + " xdotool search --name '^" + title +
                                           "$' 2>/dev/null | head -n 1");
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

} // namespace zorvik::testing
