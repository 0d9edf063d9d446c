// SPDX-License-Identifier: MIT
#include "show/options.h"

#include "platform/standard_streams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zorvik {

// Turns the demo's arguments into a DemoCommandLine and answers those that ask for no show.
// parseDemoOptions goes through the arguments from left to right and hands a window size to
// pixelSize, which has each side read by wholeNumber. Text that does not fit comes back as an
// empty optional, and the parser makes the error line from it. answerWithoutShow then prints the
// help, the version or that error and returns the exit status.
std::optional<long> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // At most 999999999 gets here, which fits a 32-bit long, so strtol cannot overflow.
    return std::strtol(text.c_str(), nullptr, 10);
}

// Splits at the first 'x': "640x480" gives 640 and 480. "640x" fails on its empty height, and
// "1x2x3" on "2x3", which is not all digits. The range is checked before the casts to int.
std::optional<PixelSize> pixelSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const std::optional<long> w = wholeNumber(text.substr(0, x));
    const std::optional<long> h = wholeNumber(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > maxSide || *h > maxSide)
        return std::nullopt;
    return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

DemoCommandLine parseDemoOptions(const std::vector<std::string>& args) {
    DemoCommandLine line;
    // Returns a copy of line; options read before the mistake stay set in it, so callers must look
    // at action first.
    const auto mistake = [&line](const std::string& error) {
        line.action = DemoAction::usageError;
        line.error = error;
        return line;
    };
    bool endOfOptions = false;
    for (const std::string& arg : args) {
        // After "--" nothing is an option, and the show takes no other arguments.
        if (endOfOptions)
            return mistake("unexpected argument '" + arg + "'");
        // Returning here leaves later arguments unread: "--help --bogus" shows the help, while
        // "--bogus --help" is a usage error.
        if (arg == "-h" || arg == "--help") {
            line.action = DemoAction::help;
            return line;
        }
        if (arg == "--version") {
            line.action = DemoAction::version;
            return line;
        }
        if (arg == "--mute") {
            line.options.mute = true;
        } else if (arg == "--loop") {
            line.options.loop = true;
        } else if (arg == "--window") {
            // Leaves windowSize alone, so "--window=640x480 --window" still opens at 640x480.
            line.options.window = true;
        } else if (arg.rfind("--window=", 0) == 0) {
            const std::string value = arg.substr(std::string("--window=").size());
            const std::optional<PixelSize> size = pixelSize(value);
            if (!size)
                return mistake("--window: '" + value + "' is not WIDTHxHEIGHT in pixels, each 1 to " +
                               std::to_string(maxSide));
            line.options.window = true;
            line.options.windowSize = *size;
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg.rfind("-", 0) == 0) {
            // A lone "-" and near misses such as "--windows" end up here too.
            return mistake("unknown option '" + arg + "'");
        } else {
            return mistake("unexpected argument '" + arg + "'");
        }
    }
    return line;
}

std::string demoUsage() {
    return R"(Usage: zorvik [OPTION]...
Plays the real-time audiovisual demo Zorvik und Meranthea: full screen, with its own music, until the
music ends. Escape ends it at once.

Options:
  --window[=WxH]   in an ordinary window of W x H pixels (default: 1280x720) instead of the full
                   screen; closing the window ends the show too
  --mute           without sound, the show still kept at the music's own pace
  --loop           when the music ends, the show starts again from its beginning, until Escape,
                   the window's close or a signal ends it
  -h, --help       show this help and exit
  --version        show the version and exit
  --               the end of the options

Without a sound card the show plays silently on the same clock. Exit status: 0 when the show ended
(by itself, Escape or closing the window), 1 when no OpenGL window opens or the display goes away,
2 when the music does not start, 64 for a bad command line, 74 when this help or the version cannot
be written; ended by a signal, the signal's own.
)";
}

std::string demoVersion() {
    return std::string("zorvik ") + ZORVIK_VERSION + "\n";
}

// Expects any action but show, which would fall into the default branch and be reported as a usage
// error with an empty message.
int answerWithoutShow(const DemoCommandLine& line) {
    switch (line.action) {
    case DemoAction::help:
        std::fputs(demoUsage().c_str(), stdout);
        // The status depends on finishOutput, not on fputs, which may have done no more than fill
        // the stream's buffer.
        return finishOutput(stdout, "zorvik") ? 0 : outputErrorStatus;
    case DemoAction::version:
        std::fputs(demoVersion().c_str(), stdout);
        return finishOutput(stdout, "zorvik") ? 0 : outputErrorStatus;
    default:
        std::fprintf(stderr, "zorvik: %s\n%s", line.error.c_str(), demoUsage().c_str());
        return usageErrorStatus;
    }
}

} // namespace zorvik
