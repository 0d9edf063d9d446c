// SPDX-License-Identifier: MIT
#include "platform/display_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorvik {
namespace {

std::atomic<const DisplayLossAction*> registered[16];
std::atomic<const char*> lossLine{nullptr};
std::atomic<bool> ending{false};

[[noreturn]] void waitForTheEnd() {
    for (;;)
        pause();
}

[[noreturn]] int displayLost(Display*) {
    // Several threads may notice at once (each connection of the process fails): the first ends the
    // process, the others wait for it to.
    if (ending.exchange(true))
        waitForTheEnd();
    for (std::atomic<const DisplayLossAction*>& place : registered) {
        if (const DisplayLossAction* action = place.load())
            action->run(action->context);
    }
    if (const char* line = lossLine.load()) {
        const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
        static_cast<void>(written);
    }
    _exit(displayLostStatus);
}

// The local X server's socket, from DISPLAY as it was at the start; an empty path when the display is
// not a local one.
sockaddr_un serverSocket{};

bool findServerSocket() {
    const char* name = std::getenv("DISPLAY");
    if (!name)
        return false;
    std::string display = name;
    if (display.rfind("unix:", 0) == 0)
        display.erase(0, 4);
    if (display.size() < 2 || display[0] != ':')
        return false;
    const std::string number = display.substr(1, display.find('.') - 1);
    const std::string path = "/tmp/.X11-unix/X" + number;
    if (number.empty() || path.size() >= sizeof serverSocket.sun_path)
        return false;
    serverSocket.sun_family = AF_UNIX;
    std::memcpy(serverSocket.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether nobody listens on the server's socket any more, or stops within 200 ms: a server that is being
// killed may still hold its listening socket for a moment after its clients' connections have closed. Only
// system calls a signal handler may make.
bool serverGone() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return false;
        const bool refused =
            connect(probe, reinterpret_cast<const sockaddr*>(&serverSocket), sizeof serverSocket) != 0 &&
            (errno == ECONNREFUSED || errno == ENOENT);
        close(probe);
        if (refused)
            return true;
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

// The GL library talks to the server on the same connection but past Xlib, and a reply that never comes
// makes it read through a null pointer (seen in glXChooseFBConfig while the window is made) before Xlib
// has noticed anything. A crash while the server is gone is that: the display's loss. Any other crash
// stays a crash, with the signal's own default action.
void crashed(int signalNumber) {
    // Already ending for the loss (a clean-up that crashed, or a thread that fell over meanwhile): waiting
    // for the end could wait for this very thread.
    if (ending)
        _exit(displayLostStatus);
    if (serverGone())
        displayLost(nullptr);
    std::signal(signalNumber, SIG_DFL);
}

} // namespace

void endOnDisplayLoss(const char* line) {
    lossLine = line;
    XSetIOErrorHandler(displayLost);
    if (findServerSocket())
        std::signal(SIGSEGV, crashed);
}

int onDisplayLoss(const DisplayLossAction* action) {
    for (int i = 0; i < static_cast<int>(std::size(registered)); ++i) {
        const DisplayLossAction* free = nullptr;
        if (registered[i].compare_exchange_strong(free, action))
            return i;
    }
    return -1;
}

void forgetDisplayLossAction(int handle) {
    if (handle < 0 || handle >= static_cast<int>(std::size(registered)))
        return;
    registered[handle] = nullptr;
    // The handler marks the end before it reads the places: either it will find this one empty, or it may
    // be running the action now, which must then outlive it.
    if (ending)
        waitForTheEnd();
}

RemovedOnDisplayLoss::RemovedOnDisplayLoss(const std::string& file)
    : path(file), action{&RemovedOnDisplayLoss::remove, this}, handle(onDisplayLoss(&action)) {}

RemovedOnDisplayLoss::~RemovedOnDisplayLoss() {
    forgetDisplayLossAction(handle);
}

void RemovedOnDisplayLoss::remove(void* self) {
    unlink(static_cast<const RemovedOnDisplayLoss*>(self)->path.c_str());
}

} // namespace zorvik
