// SPDX-License-Identifier: MIT
#pragma once

#include "platform/monitor.h"

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zorvik::testing {

// The share (0 to 1) of a window's pixels that are not black, read back from the X server on display;
// -1 when the window cannot be read.
double litShare(const std::string& display, const std::string& window);

// Asks the window to close the way a window manager's close button does (WM_DELETE_WINDOW).
bool requestClose(const std::string& display, const std::string& window);

// Where a window's inside is on the screen, in root pixels (all 0 when it is not viewable).
using Place = MonitorArea;
Place placeOf(const std::string& display, const std::string& window);

// What a window manager says about a window: the names in its _NET_WM_STATE, and its frame (left, right, top,
// bottom; empty when the manager gives it none).
std::vector<std::string> windowStates(const std::string& display, const std::string& window);
std::vector<long> frameExtents(const std::string& display, const std::string& window);

// The window with the keyboard focus, and the name an EWMH window manager gives itself ("" when none runs).
std::string focusedWindow(const std::string& display);
std::string windowManagerName(const std::string& display);

// Gives the window the keyboard focus every few milliseconds until stop is set: another client that takes the
// focus back whenever it loses it, as a window manager refusing a window the focus amounts to.
void keepFocusOn(const std::string& display, const std::string& window, const std::atomic<bool>& stop);

// The share (0 to 1) of pixels that are not black in that rectangle of the screen as it shows now.
double litShareOfScreen(const std::string& display, const Place& area);

// Waits until more than 5 % of that rectangle of the screen is lit (the show's frames have begun there), up
// to timeoutMs.
bool waitForLitArea(const std::string& display, const Place& area, int timeoutMs);

// The pixels (0xRRGGBB, row by row) of that rectangle of the screen as it shows now; empty when it cannot be
// read.
std::vector<std::uint32_t> screenPixels(const std::string& display, const Place& area);

// The same for a whole window, from its own contents: on a rootless Xwayland the screen holds no pictures,
// only the windows do. Empty when the window is not viewable.
std::vector<std::uint32_t> windowPixels(const std::string& display, const std::string& window);

// What a program could leave changed on an X screen for the next one: the screen's size, and a grab of the
// keyboard or the pointer that keeps every other client from them.
struct ScreenState {
    int width = 0;
    int height = 0;
    bool keyboardFree = false; // another client can grab the keyboard
    bool pointerFree = false;

    bool operator==(const ScreenState& other) const {
        return width == other.width && height == other.height && keyboardFree == other.keyboardFree &&
               pointerFree == other.pointerFree;
    }
};

// The state of display's screen as a client connecting now finds it (all false and 0 when none can).
ScreenState screenState(const std::string& display);

} // namespace zorvik::testing

namespace zorvik {
void PrintTo(const MonitorArea& area, std::ostream* out); // WxH+X+Y in test messages
} // namespace zorvik
