// SPDX-License-Identifier: MIT
#pragma once

// A display that goes away (its server killed, the session ended, the network cut) is noticed by whichever
// thread next talks to it. Xlib's own answer is exit() from that thread, which runs the process's exit
// handlers while other threads still use what they tear down. The handler here ends the process once, by
// _exit with a defined status, after one line on standard error and whatever clean-ups were registered.

#include <string>

namespace zorvik {

// The status a process ends with when its display goes away.
constexpr int displayLostStatus = 1;

// Installs the handler for every connection the process opens, before the first one. `line` (kept, so a
// literal) is written as it is, newline included, when the display goes away. On a local display a crash
// (SIGSEGV) while its server is gone counts as its loss too: the GL library can read a reply that never
// came before Xlib notices anything.
void endOnDisplayLoss(const char* line);

// A clean-up the handler runs before the process ends, in the order of the places it was given. It runs on
// whichever thread noticed, while the other threads may be anywhere: run(context) may only do what a signal
// handler may (unlink, kill, close, write), taking no lock and allocating nothing.
struct DisplayLossAction {
    void (*run)(void* context);
    void* context;
};

// Registers *action, which must live until forgetDisplayLossAction(handle) has returned; the handle, or -1
// when all 16 places are taken. From any thread. Once the handler has begun, forgetting never returns (the
// process is ending), so an action is never destroyed while it runs.
int onDisplayLoss(const DisplayLossAction* action);
void forgetDisplayLossAction(int handle);

// A file that the handler removes while this lives: made once the file exists, destroyed once it is whole
// and in place (or removed anyway).
class RemovedOnDisplayLoss {
  public:
    explicit RemovedOnDisplayLoss(const std::string& path);
    ~RemovedOnDisplayLoss();
    RemovedOnDisplayLoss(const RemovedOnDisplayLoss&) = delete;
    RemovedOnDisplayLoss& operator=(const RemovedOnDisplayLoss&) = delete;

  private:
    static void remove(void* self);
    const std::string path;
    const DisplayLossAction action;
    const int handle;
};

} // namespace zorvik
