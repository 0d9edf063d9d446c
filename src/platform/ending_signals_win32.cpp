// SPDX-License-Identifier: MIT
#include "platform/ending_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace zorvik {
namespace {

// Written by the handler, on the thread the console starts for it.
std::atomic<int> caught{0};

BOOL WINAPI note(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        caught = SIGINT;
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        caught = SIGTERM;
        // The system ends the process as soon as this returns: the frame loop ends it first, within a
        // frame, well inside the seconds the system allows.
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void catchEndingSignals() {
    SetConsoleCtrlHandler(note, TRUE);
}

int caughtSignal() {
    return caught;
}

} // namespace zorvik
