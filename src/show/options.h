// SPDX-License-Identifier: MIT
#pragma once

// The demo's command line. With no argument the show runs full screen with sound, as it always has; the
// options only add to that.

#include <optional>
#include <string>
#include <vector>

namespace zorvik {

struct PixelSize {
    int width;
    int height;
};

struct DemoOptions {
    bool window = false;             // an ordinary window instead of the full screen
    PixelSize windowSize{1280, 720}; // its size
    bool mute = false;               // the silent output, at the music's own pace
    bool loop = false;               // the show again from its start whenever the music ends
};

enum class DemoAction { show, help, version, usageError };

struct DemoCommandLine {
    DemoAction action = DemoAction::show;
    DemoOptions options;
    std::string error; // the one line naming the mistake, with usageError
};

// Reads the arguments after the program name. A request for help or the version wins over everything
// after it; the first mistake ends the reading. "--" ends the options.
DemoCommandLine parseDemoOptions(const std::vector<std::string>& args);

// What --help prints.
std::string demoUsage();

// What --version prints: the name and the project's version.
std::string demoVersion();

// The exit status of a command line the demo cannot use (EX_USAGE).
constexpr int usageErrorStatus = 64;

// The exit status when the help or the version cannot be written (EX_IOERR).
constexpr int outputErrorStatus = 74;

// Answers a command line that asks for no show: help and version on standard output, a mistake with the
// usage on standard error. Returns the exit status: outputErrorStatus, after a line on standard error, when
// the answer could not be written.
int answerWithoutShow(const DemoCommandLine& line);

// Pieces shared with the capture tool's command line.

// The largest side of a picture or window either program accepts, in pixels.
constexpr int maxSide = 8192;

// A whole number of decimal digits only: no sign, no spaces, no suffix, at most nine digits.
std::optional<long> wholeNumber(const std::string& text);

// "WIDTHxHEIGHT", each side 1 to maxSide.
std::optional<PixelSize> pixelSize(const std::string& text);

} // namespace zorvik
