// SPDX-License-Identifier: MIT
#pragma once

// Xlib's types, without Xlib's macros in every file that includes this.
typedef struct _XDisplay Display;
typedef unsigned long XID;

namespace zorvik {

// From now on, whenever the X screen's monitors change (a projector plugged in, another resolution through
// RandR), the full-screen window is made to cover the show's monitor again, on a thread and a connection of
// its own, for as long as the window lives: a window manager is asked to show it full screen again, and where
// none places it, it is moved and sized. The picture follows the window's new size by itself. Does nothing
// where the server has no RandR.
void followShowMonitor(const char* displayName, XID window);

} // namespace zorvik
