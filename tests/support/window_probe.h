#pragma once

#include <string>

namespace zorvik::testing {

// The share (0 to 1) of a window's pixels that are not black, read back from the X server on display;
// -1 when the window cannot be read.
double litShare(const std::string& display, const std::string& window);

// Asks the window to close the way a window manager's close button does (WM_DELETE_WINDOW).
bool requestClose(const std::string& display, const std::string& window);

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
