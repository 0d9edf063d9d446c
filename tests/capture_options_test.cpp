// SPDX-License-Identifier: MIT
// The capture tool's command line: what each option sets, and the message of each mistake.

#include "options.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

using Args = std::vector<std::string>;

// An empty error means the line was accepted, so it is asserted before any option is read: a
// refused line then stops the test at its message instead of giving a run of wrong values.
TEST(CaptureOptions, DefaultsAndValues) {
    // The defaults are read from a line with one still, because a line with no arguments is
    // refused with "nothing to do".
    const ParsedCommandLine plain = parseCaptureOptions({"--at", "3549"});
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.options.stills, std::vector<int>{3549});
    EXPECT_EQ(plain.options.stillFolder, ".");
    EXPECT_EQ(plain.options.video, "");
    EXPECT_EQ(plain.options.fps, 60);
    EXPECT_EQ(plain.options.width, 1920);
    EXPECT_EQ(plain.options.height, 1080);

    // Mixes the two spellings, "--name value" and "--name=value". The folder of --out is accepted
    // beside --video only because --at asks for stills too.
    const ParsedCommandLine all =
        parseCaptureOptions({"--video", "show.mp4", "--from=100", "--to", "2000", "--fps", "30",
                             "--size=320x180", "--at", "5,1", "--at=5,0", "--out", "stills"});
    ASSERT_EQ(all.error, "");
    const CaptureOptions& o = all.options;
    EXPECT_EQ(o.video, "show.mp4");
    EXPECT_EQ(o.from, 100);
    EXPECT_EQ(o.to, 2000);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 180);
    // The two --at lists add up instead of the later one replacing the earlier: 5,1 and 5,0 make
    // four moments, and dropping the second 5 leaves three.
    EXPECT_EQ(o.stills, (std::vector<int>{0, 1, 5})) << "sorted, each moment once";
    EXPECT_EQ(o.stillFolder, "stills");
    EXPECT_FALSE(o.screening);

    // A range is accepted here without --video, while beside --at alone it is refused.
    const ParsedCommandLine screening =
        parseCaptureOptions({"--screening", "--from", "42000", "--to", "64000"});
    ASSERT_EQ(screening.error, "");
    EXPECT_TRUE(screening.options.screening);
    EXPECT_EQ(screening.options.from, 42000);

    // K counts from 1 up to N, so 3/8 is the third of eight ranges; 0/2 and 3/2 are refused among
    // the mistakes below.
    const ParsedCommandLine part = parseCaptureOptions({"--video", "show.mp4", "--part", "3/8"});
    ASSERT_EQ(part.error, "");
    EXPECT_EQ(part.options.part, 3);
    EXPECT_EQ(part.options.parts, 8);
    // --join takes only the number of ranges, and it excludes --part on the same line.
    EXPECT_EQ(parseCaptureOptions({"--video", "show.mp4", "--join=8"}).options.join, 8);
    EXPECT_EQ(parseCaptureOptions({"--at", "1", "--supersample", "3"}).options.supersample, 3);
    EXPECT_EQ(plain.options.supersample, 1);

    EXPECT_FALSE(plain.options.force);
    for (const char* force : {"-y", "--force"})
        EXPECT_TRUE(parseCaptureOptions({"--video", "show.mp4", force}).options.force) << force;
    // "--" ends the options, as for every command.
    const ParsedCommandLine ended = parseCaptureOptions({"--video", "show.mp4", "--"});
    EXPECT_EQ(ended.error, "");
    EXPECT_EQ(ended.options.video, "show.mp4");
}

// The sizes to measure go into benchSizes, which holds two entries by default and just the given
// one after --size.
TEST(CaptureOptions, BenchComparesBothSizesUnlessOneIsGiven) {
    const ParsedCommandLine both = parseCaptureOptions({"--bench"});
    ASSERT_EQ(both.error, "");
    EXPECT_TRUE(both.options.bench);
    // Stops here on a wrong count, since the lines below index the vector and would read past its
    // end.
    ASSERT_EQ(both.options.benchSizes.size(), 2u);
    EXPECT_EQ(both.options.benchSizes[0].width, 1280);
    EXPECT_EQ(both.options.benchSizes[1].height, 1080);

    // --size stands before --bench, so meeting --bench later must not put the two default sizes
    // back. --fps may be combined with --bench, unlike the range, still and video options.
    const ParsedCommandLine one = parseCaptureOptions({"--size", "640x360", "--bench", "--fps", "5"});
    ASSERT_EQ(one.error, "");
    ASSERT_EQ(one.options.benchSizes.size(), 1u);
    EXPECT_EQ(one.options.benchSizes[0].width, 640);
    EXPECT_EQ(one.options.benchSizes[0].height, 360);
    EXPECT_EQ(one.options.fps, 5);
}

TEST(CaptureOptions, HelpWhereverItStands) {
    EXPECT_TRUE(parseCaptureOptions({"--help"}).help);
    EXPECT_TRUE(parseCaptureOptions({"--at", "1", "-h"}).help);
    EXPECT_NE(captureUsage().find("Usage: zorvik-capture"), std::string::npos);
}

TEST(CaptureOptions, MistakesAreNamed) {
    const struct {
        // A row that tests one bad option often starts with a valid job such as --at 1, so that
        // "nothing to do" cannot be the error found. Rows such as 1001, 8193 and 5 lie beyond an
        // upper limit and must move if that limit is raised.
        Args args;
        // A fragment of the error, enough to tell the mistake; it must not be empty, as an empty
        // text is found in every string.
        const char* message;
    } cases[] = {
        {{}, "nothing to do"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--at"}, "--at needs a value"},
        {{"--at", "1,,2"}, "--at: '' is not a moment"},
        {{"--at", "-5"}, "--at: '-5' is not a moment"},
        {{"--at", "1e3"}, "--at: '1e3' is not a moment"},
        {{"--at", "99999999999"}, "is not a moment"},
        {{"--at", "1", "--fps", "0"}, "--fps: '0' is not a frame rate"},
        {{"--at", "1", "--fps", "1001"}, "--fps: '1001'"},
        {{"--at", "1", "--size", "320"}, "--size: '320' is not WIDTHxHEIGHT"},
        {{"--at", "1", "--size", "0x180"}, "--size: '0x180'"},
        {{"--at", "1", "--size", "8193x100"}, "--size: '8193x100'"},
        {{"--video", "a.mp4", "--size", "321x180"}, "even width and height"},
        {{"--video", ""}, "--video needs a file name"},
        {{"--at", "1", "--from", "5"}, "--from and --to set the range of --video"},
        {{"--video", "a.mp4", "--out", "d"}, "--out is the folder of the stills"},
        {{"--video", "a.mp4", "--from", "2000", "--to", "2000"}, "--to must be later than --from"},
        {{"--video", "a.mp4", "--to", "x"}, "--to: 'x' is not a moment"},
        {{"--bench", "--at", "1"}, "--bench measures the whole show and writes nothing"},
        {{"--bench", "--video", "a.mp4"}, "--bench measures the whole show"},
        {{"--bench", "--from", "5"}, "--bench measures the whole show"},
        {{"--bench", "--screening"}, "--bench measures the whole show"},
        {{"--screening=yes"}, "--screening takes no value"},
        {{"--bench=yes"}, "--bench takes no value"},
        {{"--help=x"}, "--help takes no value"},
        {{"--video", "a.mp4", "--force=no"}, "--force takes no value"},
        {{"--video", "a.mp4", "--", "b.mp4"}, "unexpected argument 'b.mp4'"},
        {{"--video", "a.mp4", "--part", "3/2"}, "--part: '3/2' is not K/N"},
        {{"--video", "a.mp4", "--part", "0/2"}, "--part: '0/2'"},
        {{"--video", "a.mp4", "--part", "2"}, "--part: '2'"},
        {{"--video", "a.mp4", "--join", "0"}, "--join: '0' is not a number of ranges"},
        {{"--part", "1/2", "--at", "5"}, "--part splits the render of --video alone"},
        {{"--video", "a.mp4", "--join", "2", "--at", "5"}, "--join splits the render of --video alone"},
        {{"--video", "a.mp4", "--join", "2", "--part", "1/2"}, "give one of them"},
        {{"--bench", "--join", "2"}, "--bench measures the whole show"},
        {{"--bench", "--supersample", "2"}, "--bench measures the whole show"},
        {{"--at", "1", "--supersample", "5"}, "--supersample: '5' is not a factor from 1 to 4"},
        {{"--at", "1", "--supersample", "0"}, "--supersample: '0'"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = parseCaptureOptions(c.args);
        // A refused line must not pass for a request for help either, which matters most for
        // --help=x.
        EXPECT_FALSE(parsed.help);
        // A line accepted by mistake fails here too: its error is empty, and no fragment is found
        // in it.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << "expected '" << c.message << "', got '" << parsed.error << "'";
    }
}

} // namespace
} // namespace zorvik
