// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// The size of the monitor the show is for (the primary one's, or the first's, where the X screen spans
// several), as it shows: a portrait or turned output's is tall. Where the server reports no monitor, the
// current video mode, as the engine knows the desktop, or the X screen where the server has no video-mode
// extension. 0 x 0 when there is no display.
irr::core::dimension2d<irr::u32> desktopSize();

// The OpenGL device at that size: 32 bits, no stencil, no vertical sync, full screen unless fullScreen is
// false (an ordinary window). Its window carries the demo's name, class, process and icon for the window
// manager. Standard output may be a pipe nobody reads any more: from here on, writing to it never ends the
// process. Null when no device can be made (no display, no OpenGL).
irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen = true);

// The full-screen device at desktopSize(). The connection that read the size stays open for settling the
// window, so the display is opened once less, and a server that resets when its last client leaves does not
// reset under the engine's feet.
irr::IrrlichtDevice* createFullScreenDemoDevice();

// For the device createDemoDevice made, once the engine has mapped its window for the last time (making it
// resizable unmaps and maps it, which drops any state a window manager gave it): where the engine could not
// switch the video mode, the window is put full screen on the show's monitor and confirmed there, and given
// the keyboard's focus. That mostly waits for the X server and the window manager, so it runs on a thread
// of its own, on a connection of its own, while the scene is built. Does nothing for any other device.
void startSettlingDemoWindow(irr::IrrlichtDevice* created);

// Waits for the settling to end (a few seconds at most) and, if the window manager refused the focus to the
// full-screen window, grabs the keyboard. From then on the full-screen window follows changes of the show's
// monitor (platform/monitor_follow.h). Does nothing for any other device.
void finishSettlingDemoWindow();

// Ends the process at once with that status, without tearing anything down, but leaves the desktop as it
// was: where the engine switched the video mode it is switched back before anything else (where the server
// still lists that mode: an output that changed meanwhile keeps its new one), and the keyboard is let go. A
// server's refusal of a mode switch never changes the status.
[[noreturn]] void leaveAtOnce(int status);

// The same for an ending signal caught by the show: the desktop put back as above, then the signal's own
// default action, so that whoever waits for the process sees it ended by that signal.
[[noreturn]] void leaveBySignal(int signalNumber);

// Runs f with the process's standard output sent to standard error: the engine prints its log there, and
// standard output is kept for the stem trace alone.
template <typename F> auto withEngineLogOnStderr(F f) -> decltype(f());

} // namespace zorvik

#include "platform/device_setup_inl.h"
