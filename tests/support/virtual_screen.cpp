// SPDX-License-Identifier: MIT
#include "support/virtual_screen.h"

#include "support/shell.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik::testing {

VirtualScreen::VirtualScreen(int width, int height, const std::vector<std::string>& extraArgs) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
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
    display.clear();
}

VirtualScreen::~VirtualScreen() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void VirtualScreen::killServer() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // What a server that was killed leaves behind.
        const std::string number = display.substr(1);
        unlink(("/tmp/.X11-unix/X" + number).c_str());
        unlink(("/tmp/.X" + number + "-lock").c_str());
    }
    pid = -1;
}

std::string exactNamePattern(const std::string& name) {
    std::string pattern = "'^";
    for (const char c : name) {
        if (c == '\'')
            pattern += "'\\''";
        else if (std::string("\\^$.|?*+()[{").find(c) != std::string::npos)
            pattern += std::string("\\") + c;
        else
            pattern += c;
    }
    return pattern + "$'";
}

std::string waitForWindow(const std::string& display, const std::string& title, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        const std::string id = shellOutput("DISPLAY=" + display + " xdotool search --name " +
                                           exactNamePattern(title) + " 2>/dev/null | head -n 1");
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

} // namespace zorvik::testing
