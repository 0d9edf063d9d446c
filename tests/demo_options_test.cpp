// SPDX-License-Identifier: MIT
// The demo's command line: what each option sets, which arguments stop the reading, and the line that
// names each mistake.

#include "show/options.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

// One command line and all that parsing it must yield. The rows fill the fields by position, so a
// field added or moved here changes the meaning of each row. An empty error means that none is
// expected.
struct Case {
    std::vector<std::string> args;
    DemoAction action;
    bool window;
    int width;
    int height;
    bool mute;
    const char* error;
};

// The rows also pin what is left in the options. A size is 1280x720 unless one was given, also
// without a window; a bare --window after --window=640x360 keeps 640x360; and what was read before
// a mistake stays set, as window does when '800x600' is refused.
TEST(DemoOptions, EachCommandLine) {
    const std::vector<Case> cases = {
        {{}, DemoAction::show, false, 1280, 720, false, ""},
        {{"--window"}, DemoAction::show, true, 1280, 720, false, ""},
        {{"--window=800x600", "--mute"}, DemoAction::show, true, 800, 600, true, ""},
        {{"--mute"}, DemoAction::show, false, 1280, 720, true, ""},
        {{"--window=1x1"}, DemoAction::show, true, 1, 1, false, ""},
        {{"--window=8192x8192"}, DemoAction::show, true, 8192, 8192, false, ""},
        {{"--window=640x360", "--window"}, DemoAction::show, true, 640, 360, false, ""},
        // Help and version answer at once, whatever comes after them; a mistake before them still counts.
        {{"--mute", "--help", "--frob"}, DemoAction::help, false, 1280, 720, true, ""},
        {{"-h"}, DemoAction::help, false, 1280, 720, false, ""},
        {{"--version", "--window=0x0"}, DemoAction::version, false, 1280, 720, false, ""},
        {{"--frob", "--help"}, DemoAction::usageError, false, 1280, 720, false, "unknown option '--frob'"},
        {{"-m"}, DemoAction::usageError, false, 1280, 720, false, "unknown option '-m'"},
        {{"--mute=yes"}, DemoAction::usageError, false, 1280, 720, false, "unknown option '--mute=yes'"},
        {{"--windows"}, DemoAction::usageError, false, 1280, 720, false, "unknown option '--windows'"},
        {{"show"}, DemoAction::usageError, false, 1280, 720, false, "unexpected argument 'show'"},
        // "--" ends the options; nothing may follow it, not even an option.
        {{"--mute", "--"}, DemoAction::show, false, 1280, 720, true, ""},
        {{"--", "--help"}, DemoAction::usageError, false, 1280, 720, false, "unexpected argument '--help'"},
        {{"--window", "800x600"},
         DemoAction::usageError,
         true,
         1280,
         720,
         false,
         "unexpected argument '800x600'"},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces label each failure, since the checks do not stop at the
        // first bad row.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        const DemoCommandLine parsed = parseDemoOptions(c.args);
        EXPECT_EQ(parsed.action, c.action) << line;
        EXPECT_EQ(parsed.options.window, c.window) << line;
        EXPECT_EQ(parsed.options.windowSize.width, c.width) << line;
        EXPECT_EQ(parsed.options.windowSize.height, c.height) << line;
        EXPECT_EQ(parsed.options.mute, c.mute) << line;
        EXPECT_EQ(parsed.error, c.error) << line;
    }
}

// Case has no field for loop, so the option is checked here: off by default, and set alongside the
// others without disturbing them. With a value attached, the whole argument is reported as an
// unknown option.
TEST(DemoOptions, LoopGoesWithEveryOtherOptionAndTakesNoValue) {
    EXPECT_FALSE(parseDemoOptions({}).options.loop);
    const DemoCommandLine all = parseDemoOptions({"--loop", "--mute", "--window=640x360"});
    EXPECT_EQ(all.action, DemoAction::show);
    EXPECT_TRUE(all.options.loop);
    EXPECT_TRUE(all.options.mute);
    EXPECT_TRUE(all.options.window);
    const DemoCommandLine valued = parseDemoOptions({"--loop=3"});
    EXPECT_EQ(valued.action, DemoAction::usageError);
    EXPECT_EQ(valued.error, "unknown option '--loop=3'");
}

// Each size breaks the form in its own way: a missing side, a zero, a sign, a space, a third
// number, a capital X, an exponent or a trailing x. 8193 is one above the largest side accepted.
TEST(DemoOptions, MalformedWindowSizesAreNamed) {
    for (const char* size : {"", "x", "640", "640x", "x360", "0x360", "640x0", "8193x100", "-640x360",
                             "640 x360", "640x360x2", "640X360", "1e3x360", "0640x0360x"}) {
        // The empty size makes "--window=", which is a mistake although "--window" alone is
        // accepted. The message must quote the value just as typed, so for "640x0" it begins
        // --window: '640x0'.
        const DemoCommandLine parsed = parseDemoOptions({std::string("--window=") + size});
        EXPECT_EQ(parsed.action, DemoAction::usageError) << size;
        EXPECT_EQ(parsed.error,
                  std::string("--window: '") + size + "' is not WIDTHxHEIGHT in pixels, each 1 to 8192");
    }
}

} // namespace
} // namespace zorvik
