// SPDX-License-Identifier: MIT
#pragma once

// What the demo's window needs from a desktop beyond what the engine does: a name and an icon the window
// manager and the docks can tie to the launcher, full screen on one monitor under any window manager (or
// none), and the keyboard.

#include "platform/monitor.h"

#include <X11/Xlib.h>

namespace zorvik {

// WM_CLASS ("zorvik", "Zorvik"), the caption as _NET_WM_NAME in UTF-8, _NET_WM_PID with WM_CLIENT_MACHINE,
// and the embedded icon's images as _NET_WM_ICON.
void setWindowIdentity(Display* display, Window window, const wchar_t* caption);

// True when the X server is a Wayland compositor's Xwayland. There the compositor owns the outputs and the
// keyboard: a video-mode switch is only pretended, and an override-redirect window never gets the keyboard's
// focus where the compositor does not let X clients grab it (mutter), or loses it to the window behind when
// a keyboard comes or goes (sway). A managed full-screen window gets both.
bool onXwayland(Display* display);

// True when a window manager that follows the EWMH runs on the display's screen.
bool windowManagerRuns(Display* display);

// Waits until the window is viewable: after the engine maps it, a window manager first frames it.
bool waitUntilViewable(Display* display, Window window, int timeoutMs);

// Makes the viewable window cover the area exactly: under a window manager its full-screen state on the
// monitor holding the area, asked for again until _NET_WM_STATE and the geometry confirm it; without one,
// moved, sized and raised. False when that was not confirmed within timeoutMs.
bool coverArea(Display* display, Window window, const MonitorArea& area, int timeoutMs);

// Asks for the keyboard focus as an application that was just started (the server's time as its user time,
// _NET_ACTIVE_WINDOW from an application, or the focus set directly where no manager runs). True once the
// window has the focus (under a manager: has kept it for a moment), false when it still has not after
// timeoutMs.
bool askForFocus(Display* display, Window window, int timeoutMs);

// Takes the keyboard for the window, on the connection that reads its events; retried until timeoutMs while
// another client holds it. The grab ends when that connection closes.
bool grabKeyboard(Display* display, Window window, int timeoutMs);

} // namespace zorvik
