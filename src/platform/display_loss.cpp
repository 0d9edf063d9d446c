// SPDX-License-Identifier: MIT
#include "platform/display_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstring>
#include <iterator>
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

int displayLost(Display*) {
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

} // namespace

void endOnDisplayLoss(const char* line) {
    lossLine = line;
    XSetIOErrorHandler(displayLost);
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
