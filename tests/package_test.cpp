// SPDX-License-Identifier: MIT
// The Debian package as a viewer gets it: made by CPack from this build, unpacked into a scratch root, its
// demo run from there in a window and asked for help, its version and a bad option; its files checked by the
// validators a distribution runs, where they are installed.

#include "support/running_show.h"
#include "support/scratch_dir.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace zorvik::testing {
namespace {

bool installed(const std::string& program) {
    return !shellOutput("command -v " + program).empty();
}

// Runs a shell command; its standard output and error together, and its status.
struct Outcome {
    std::string output;
    int status;
};
Outcome run(const std::string& command) {
    const std::string text = shellOutput("{ " + command + "; } 2>&1; echo \"status=$?\"");
    const std::size_t mark = text.rfind("status=");
    return {text.substr(0, mark), std::atoi(text.c_str() + mark + 7)};
}

// The package made from this build, unpacked into a scratch folder under TMPDIR that goes with it. Under
// ctest the package is made once for all the cases, by the test PackageMade into the folder that
// ZORVIK_TEST_PACKAGE_DIR names; otherwise each case makes its own in its scratch folder.
class UnpackedPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.empty());
        const char* madeDir = std::getenv("ZORVIK_TEST_PACKAGE_DIR");
        const std::string dir = madeDir ? std::string(madeDir) : scratch;
        std::string output = "made by PackageMade";
        if (!madeDir) {
            const Outcome made =
                run("cpack -G DEB --config '" ZORVIK_BUILD_DIR "/CPackConfig.cmake' -B '" + scratch + "'");
            ASSERT_EQ(made.status, 0) << made.output;
            output = made.output;
        }
        deb = shellOutput("ls '" + dir + "'/zorvik_*.deb");
        ASSERT_FALSE(deb.empty()) << "no package in " << dir << ": " << output;
        root = scratch + "/root";
        const Outcome unpacked = run("dpkg-deb -x '" + deb + "' '" + root + "'");
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
        demo = root + "/usr/games/zorvik";
    }

    ScratchDir folder{"zorvik-package"};
    const std::string scratch = folder.path();
    std::string deb;
    std::string root;
    std::string demo;
};

TEST_F(UnpackedPackage, HoldsWhatADesktopNeedsAndSaysWhatItNeeds) {
    for (const char* file :
         {"usr/games/zorvik", "usr/games/zorvik-capture", "usr/share/applications/" ZORVIK_APP_ID ".desktop",
          "usr/share/metainfo/" ZORVIK_APP_ID ".metainfo.xml",
          "usr/share/icons/hicolor/256x256/apps/zorvik.png", "usr/share/icons/hicolor/16x16/apps/zorvik.png",
          "usr/share/man/man6/zorvik.6.gz", "usr/share/man/man1/zorvik-capture.1.gz",
          "usr/share/doc/zorvik/copyright"})
        EXPECT_EQ(run("test -s '" + root + "/" + file + "'").status, 0) << file << " is not in the package";
    const std::string copyright = readFile(root + "/usr/share/doc/zorvik/copyright");
    EXPECT_NE(copyright.find("MIT License"), std::string::npos);
    EXPECT_NE(copyright.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(copyright.find("Copyright 2011-2020 Micah Rich"), std::string::npos);

    const std::string control = shellOutput("dpkg-deb -f '" + deb + "' Section Depends Recommends");
    EXPECT_NE(control.find("Section: games"), std::string::npos) << control;
    EXPECT_NE(control.find("Recommends: ffmpeg"), std::string::npos) << control;
    // Found by dpkg-shlibdeps in the executables, so the engine and the sound library are named.
    EXPECT_NE(control.find("libirrlicht"), std::string::npos) << control;
    EXPECT_NE(control.find("libasound2"), std::string::npos) << control;
}

TEST_F(UnpackedPackage, PassesTheValidatorsThatAreInstalled) {
    bool any = false;
    if (installed("desktop-file-validate")) {
        any = true;
        const Outcome desktop =
            run("desktop-file-validate '" + root + "/usr/share/applications/" ZORVIK_APP_ID ".desktop'");
        EXPECT_EQ(desktop.status, 0) << desktop.output;
    }
    if (installed("appstreamcli")) {
        any = true;
        const Outcome metainfo = run("appstreamcli validate --no-net '" + root +
                                     "/usr/share/metainfo/" ZORVIK_APP_ID ".metainfo.xml'");
        EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    }
    if (installed("man")) {
        any = true;
        for (const char* page : {"man6/zorvik.6.gz", "man1/zorvik-capture.1.gz"}) {
            // Rendered to nothing, so that what is left is the warnings alone.
            const Outcome rendered =
                run("MANWIDTH=80 man --warnings -l '" + root + "/usr/share/man/" + page + "' >/dev/null");
            EXPECT_EQ(rendered.status, 0) << page << ": " << rendered.output;
            EXPECT_EQ(rendered.output, "") << page;
        }
    }
    if (installed("lintian")) {
        any = true;
        // Every tag down to the pedantic and experimental ones, but for the spelling checker's alarms at
        // letters that happen to spell a misspelt word inside the embedded pictures and music.
        const Outcome lint = run("lintian -I -E --pedantic '" + deb +
                                 "' 2>/dev/null | grep '^[A-Z]: ' | grep -v ' spelling-error-in-binary '");
        EXPECT_EQ(lint.output, "");
    }
#ifdef ZORVIK_HARDENED
    if (installed("hardening-check")) {
        any = true;
        // Control-flow protection cannot show: Debian 12's C start files, linked into every executable,
        // lack its mark, and the linker keeps it only when every object has it.
        const Outcome hardened = run("hardening-check --nocfprotection '" + root + "/usr/games/zorvik' '" +
                                     root + "/usr/games/zorvik-capture'");
        EXPECT_EQ(hardened.status, 0) << hardened.output;
    }
#endif
    if (!any)
        GTEST_SKIP() << "none of the validators is installed";
}

TEST_F(UnpackedPackage, IsTheSameBytesMadeAgainLaterAndCarriesTheLastCommitsTime) {
    // A package made later, when every file it packs has been copied again, so that any time stamp of the
    // making would show.
    ScratchDir again("zorvik-package-again");
    ASSERT_FALSE(again.path().empty());
    sleep(1);
    const Outcome made =
        run("cpack -G DEB --config '" ZORVIK_BUILD_DIR "/CPackConfig.cmake' -B '" + again.path() + "'");
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string second = shellOutput("ls '" + again.path() + "'/zorvik_*.deb");
    EXPECT_EQ(run("cmp '" + deb + "' '" + second + "'").status, 0) << "two packages of one build differ";

    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    const std::string commitTime =
        epoch ? std::string(epoch) : shellOutput("git -C '" ZORVIK_SOURCE_DIR "' log -1 --format=%ct");
    ASSERT_FALSE(commitTime.empty());
    // Every entry's time, once each.
    const std::string times =
        shellOutput("dpkg-deb --fsys-tarfile '" + deb +
                    "' | TZ=UTC tar -tv --full-time | awk '{print $4 \" \" $5}' | sort -u");
    EXPECT_EQ(times, shellOutput("date -u -d @" + commitTime + " '+%Y-%m-%d %H:%M:%S'"));
}

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* onStdout; // a part of the standard output, or of the standard error below
    const char* onStderr;
};

TEST_F(UnpackedPackage, AnswersItsCommandLineBeforeAnyWindow) {
    const std::vector<CommandLineCase> cases = {
        {"help", {"--help"}, 0, "Usage: zorvik [OPTION]...", ""},
        {"version", {"--version"}, 0, "zorvik " ZORVIK_VERSION "\n", ""},
        {"unknown option", {"--window", "--frob"}, 64, "", "zorvik: unknown option '--frob'\nUsage: zorvik"},
        {"malformed size", {"--window=640x"}, 64, "", "zorvik: --window: '640x' is not WIDTHxHEIGHT"},
        {"argument", {"now"}, 64, "", "zorvik: unexpected argument 'now'"},
    };
    for (const CommandLineCase& c : cases) {
        // No display at all: a window the demo tried to open would end it with 1.
        Child child = startProgram(demo, "", {}, c.args);
        EXPECT_EQ(waitForExit(child, 10000), c.status) << c.name;
        const std::string out = readFile(child.stdoutPath);
        const std::string err = readFile(child.stderrPath);
        EXPECT_NE(out.find(c.onStdout), std::string::npos) << c.name << ": " << out;
        EXPECT_NE(err.find(c.onStderr), std::string::npos) << c.name << ": " << err;
        if (c.status == 0)
            EXPECT_EQ(err, "") << c.name;
        else
            EXPECT_EQ(out, "") << c.name;
    }
}

enum class WayOut { escape, windowClose };

class UnpackedShowInAWindow : public UnpackedPackage, public ::testing::WithParamInterface<WayOut> {};

TEST_P(UnpackedShowInAWindow, DrawsTheWholeWindowUntilItEndsWithZero) {
    // A screen larger than the window, so that a window of the screen's size would show.
    RunningShow show(demo.c_str(), {}, {"--window=640x360", "--mute"}, 1024, 768);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const std::string geometry =
        shellOutput("DISPLAY=" + show.screen.name() + " xdotool getwindowgeometry --shell " + show.window);
    EXPECT_NE(geometry.find("WIDTH=640\nHEIGHT=360"), std::string::npos) << geometry;
    ASSERT_TRUE(show.waitForPictures(60000)) << show.errors();
    EXPECT_EQ(show.errors().find("no sound device"), std::string::npos) << "--mute asks no device";

    // Escape ends the demo before xdotool sends the key's release, so xdotool's complaint is expected.
    if (GetParam() == WayOut::escape)
        shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window +
                    " Escape 2>/dev/null");
    else
        ASSERT_TRUE(requestClose(show.screen.name(), show.window));
    EXPECT_EQ(waitForExit(show.demo, 10000), 0) << show.errors();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, UnpackedShowInAWindow,
                         ::testing::Values(WayOut::escape, WayOut::windowClose),
                         [](const ::testing::TestParamInfo<WayOut>& way) {
                             return way.param == WayOut::escape ? "Escape" : "WindowClose";
                         });

} // namespace
} // namespace zorvik::testing
