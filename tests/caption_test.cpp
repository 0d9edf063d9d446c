// SPDX-License-Identifier: MIT
// A window is found by its caption: the caption's letters reach the X tools in UTF-8, and the name is matched
// as it is, whatever it holds.

#include "core/utf8.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

namespace zorvik::testing {
namespace {

TEST(Caption, WideLettersBecomeTheirUtf8Bytes) {
    EXPECT_EQ(utf8(L"Zorvik and Meranthea"), "Zorvik and Meranthea");
    EXPECT_EQ(utf8(L"Zorvik und Meranth\u00e9a \u00df"), "Zorvik und Meranth\xc3\xa9"
                                                         "a \xc3\x9f");
    EXPECT_EQ(utf8(L"\u96e8 \u20ac"), "\xe9\x9b\xa8 \xe2\x82\xac");
    EXPECT_EQ(utf8(L"\U0001F426"), "\xf0\x9f\x90\xa6");
    // Windows' wide texts are UTF-16: a character beyond 16 bits comes as a pair of surrogates.
    const wchar_t pair[] = {0xD83D, 0xDC26, 'x', 0};
    EXPECT_EQ(utf8(pair), "\xf0\x9f\x90\xa6x");
    const wchar_t lone[] = {'a', 0xDC26, 0xD83D, 'b', 0xD83D, 0};
    EXPECT_EQ(utf8(lone), "a\xef\xbf\xbd\xef\xbf\xbd"
                          "b\xef\xbf\xbd");
}

// The name as one argument of the shell, whatever it holds.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// grep -E reads extended expressions as xdotool does.
bool patternMatches(const std::string& pattern, const std::string& name) {
    return shellOutput("printf '%s\\n' " + quoted(name) + " | LC_ALL=C.UTF-8 grep -cE " + pattern) == "1";
}

TEST(Caption, ThePatternMatchesTheNameItselfAndNothingElse) {
    struct Case {
        std::string name;
        std::string near; // differs where a pattern taken as it is would still match
    };
    const Case cases[] = {
        {"Zorvik und Meranth\xc3\xa9"
         "a",
         "Zorvik und Meranthea"},
        {"a.b (c) [d] {e} x|y ^$ *+? \\ it's", "aXb (c) [d] {e} x|y ^$ *+? \\ it's"},
        {"x|y", "y"},
        {"[d]", "d"},
    };
    for (const Case& c : cases) {
        const std::string pattern = exactNamePattern(c.name);
        EXPECT_TRUE(patternMatches(pattern, c.name)) << pattern;
        EXPECT_FALSE(patternMatches(pattern, c.near)) << pattern;
        EXPECT_FALSE(patternMatches(pattern, c.name + " 2")) << pattern;
    }
}

} // namespace
} // namespace zorvik::testing
