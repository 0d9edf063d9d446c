// SPDX-License-Identifier: MIT
// What the capture writes and where: a video is put in place only when it reads through with every frame it
// was asked for (ffmpeg ends with 0 when the disk fills at the video's index), an existing video is kept
// unless -y is given, any name reaches ffmpeg as a file, and a link planted where a still or a progress
// file is made is never followed, and a display that goes away leaves nothing half-written.

#include "support/capture_fixture.h"

#include "video_check.h"
#include "video_pipe.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace zorvik;
using namespace zorvik::testing;
namespace fs = std::filesystem;

namespace {

using CaptureOutputs = CaptureFixture;

// The size of an MP4 and of its index, the moov box, which ffmpeg writes last.
struct Mp4Layout {
    long long size = 0;
    long long index = 0;
};

Mp4Layout mp4Layout(const std::string& path) {
    const std::string bytes = readFile(path);
    Mp4Layout layout{static_cast<long long>(bytes.size()), 0};
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        long long box = 0;
        for (int i = 0; i < 4; ++i)
            box = box << 8 | static_cast<unsigned char>(bytes[at + i]);
        if (box < 8)
            break;
        if (bytes.compare(at + 4, 4, "moov") == 0)
            layout.index = box;
        at += static_cast<std::size_t>(box);
    }
    return layout;
}

long long pages(long long bytes) {
    return (bytes + 4095) / 4096;
}

// The frames ffprobe counts in the video's index, "" when it cannot read it.
std::string indexedFrames(const std::string& video) {
    return shellOutput("ffprobe -v error -select_streams v -show_entries stream=nb_frames -of csv=p=0 '" +
                       video + "' 2>/dev/null");
}

TEST_F(CaptureOutputs, ADiskThatFillsAtTheVideosIndexLosesNothing) {
    const std::string mountNamespace = geteuid() == 0 ? "unshare -m" : "unshare -rm";
    if (shellOutput(mountNamespace + " sh -c 'mount -t tmpfs -o size=4096 tmpfs " + folder +
                    " && echo yes'") != "yes")
        GTEST_SKIP() << "no mount namespace of our own here to mount a small tmpfs in";

    // An earlier video, and the two ranges of the same video, made where there is room.
    const std::string made = folder + "/made", disk = folder + "/disk";
    fs::create_directory(made);
    fs::create_directory(disk);
    const std::vector<std::string> settings = {"--size", "160x90", "--to", "2000", "--video"};
    const auto with = [&](const std::string& video, std::vector<std::string> more) {
        std::vector<std::string> args = settings;
        args.push_back(video);
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    ASSERT_EQ(capture(with(made + "/v.mp4", {"--part", "1/2"})), 0) << err;
    ASSERT_EQ(capture(with(made + "/v.mp4", {"--part", "2/2"})), 0) << err;
    ASSERT_EQ(capture(with(made + "/v.mp4", {})), 0) << err;
    const Mp4Layout layout = mp4Layout(made + "/v.mp4");
    ASSERT_GT(layout.index, 0);

    // A disk that holds the earlier video, the ranges and the new video's frames and music, but not its
    // index.
    long long size = pages(layout.size) + pages(layout.size - layout.index);
    std::string copy =
        "cp " + made + "/v.mp4 " + made + "/v.mp4.range-1-of-2.ts " + made + "/v.mp4.range-2-of-2.ts " + disk;
    for (int k = 1; k <= 2; ++k)
        size += pages(
            static_cast<long long>(fs::file_size(made + "/v.mp4.range-" + std::to_string(k) + "-of-2.ts")));
    std::string run;
    for (const char* how : {"", "--join 2"}) {
        std::string command = ZORVIK_CAPTURE;
        for (const std::string& arg : with(disk + "/v.mp4", {"-y"}))
            command += " '" + arg + "'";
        run += command + " " + how + " 2>>" + folder + "/said; echo status=$?; ls " + disk + "; cmp -s " +
               made + "/v.mp4 " + disk + "/v.mp4 && echo kept; ";
    }
    const std::string script = folder + "/full-disk.sh";
    std::ofstream(script) << "mount -t tmpfs -o size=" << size * 4096 << " tmpfs " << disk << " && " << copy
                          << " && " << run << "\n";
    Child child = startProgram("/bin/sh", screen->name(), {}, {"-c", mountNamespace + " sh " + script});
    ASSERT_EQ(waitForExit(child, 120000), 0) << readFile(child.stderrPath);
    const std::string files = "v.mp4\nv.mp4.range-1-of-2.ts\nv.mp4.range-2-of-2.ts\n";
    // Before: status 0 both times, the earlier video replaced by one without its index, and the ranges gone.
    EXPECT_EQ(readFile(child.stdoutPath), "status=1\n" + files + "kept\nstatus=1\n" + files + "kept\n");
    const std::string said = readFile(folder + "/said");
    EXPECT_NE(said.find(disk + "/v.mp4 was not written: what ffmpeg wrote cannot be read through"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(disk + "/v.mp4 was not written: what ffmpeg joined cannot be read through"),
              std::string::npos)
        << said;
}

TEST_F(CaptureOutputs, AnExistingVideoIsKeptUnlessAskedAndAnyNameIsAFile) {
    const std::vector<std::string> settings = {"--size", "160x90", "--to", "500"};
    const struct {
        const char* name;
        bool earlier; // a file is there before
        bool force;
        int status;
        const char* message;
    } cases[] = {
        {"file:a.mp4", false, false, 0, ""}, // was an empty file:a.mp4 and the video as a.mp4.partial-*
        {"-dash.mp4", false, false, 0, ""},  // was ffmpeg's "Unrecognized option"
        {"kept.mp4", true, false, 1, "kept.mp4 exists already: give -y or --force to replace it"},
        {"replaced.mp4", true, true, 0, ""},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (c.earlier)
            std::ofstream(folder + "/" + c.name) << "an earlier video";
        // Run from the folder, so that the names reach the tool as a person types them.
        std::vector<std::string> args = {"-c", "cd \"$0\" && exec \"$@\"", folder, ZORVIK_CAPTURE};
        args.insert(args.end(), settings.begin(), settings.end());
        args.insert(args.end(), {"--video", c.name});
        if (c.force)
            args.push_back("--force");
        Child child = startProgram("/bin/sh", screen->name(), {}, args);
        EXPECT_EQ(waitForExit(child, 120000), c.status) << c.name;
        const std::string said = readFile(child.stderrPath);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << c.name << ": one file, no other";
        if (c.status == 0)
            EXPECT_EQ(indexedFrames(folder + "/" + c.name), "30") << c.name;
        else
            EXPECT_EQ(readFile(folder + "/" + c.name), "an earlier video");
    }
}

TEST_F(CaptureOutputs, LinksPlantedInASharedFolderAreNeverFollowed) {
    // A group-writable render folder, not sticky: the kernel's protection of links does not apply.
    const std::string shared = folder + "/shared", victim = folder + "/victim";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                fs::perms::others_exec);
    std::ofstream(victim) << "the victim's own file";
    // Where the still and the progress file were made before, and the still's own name.
    for (const char* planted :
         {"still-000005.png.partial", "still-000010.png", "v.mp4.range-1-of-2.progress.new"})
        fs::create_symlink(victim, shared + "/" + planted);

    ASSERT_EQ(capture({"--size", "160x90", "--at", "5,10", "--out", shared}), 0) << err;
    ASSERT_EQ(capture({"--size", "160x90", "--to", "2000", "--video", shared + "/v.mp4", "--part", "1/2"}), 0)
        << err;
    EXPECT_EQ(readFile(victim), "the victim's own file");
    for (const char* made : {"still-000005.png", "still-000010.png", "v.mp4.range-1-of-2.ts"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shared + "/" + made))) << made;
}

TEST_F(CaptureOutputs, TheDisplayGoingAwayLeavesNothingBehind) {
    // A range of a split render, for its progress file too, on a display of its own that dies mid-capture.
    VirtualScreen dying(640, 480);
    ASSERT_TRUE(dying.ok());
    const std::string temporary = folder + "/tmp", video = folder + "/v.mp4";
    fs::create_directory(temporary);
    Child part = startProgram(ZORVIK_CAPTURE, dying.name(), {"TMPDIR=" + temporary},
                              {"--size", "320x180", "--to", "60000", "--video", video, "--part", "1/2"});
    for (int waited = 0; !fs::exists(video + ".range-1-of-2.progress") && waited < 600; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(video + ".range-1-of-2.progress")) << readFile(part.stderrPath);
    dying.killServer();
    // Before: Xlib's exit(1) left the partial video and the music's copy for ffmpeg behind.
    EXPECT_EQ(waitForExit(part, 60000), 1);
    EXPECT_NE(
        readFile(part.stderrPath)
            .find("zorvik-capture: the connection to the display was lost; nothing half-written is left\n"),
        std::string::npos)
        << readFile(part.stderrPath);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "only the temporary folder";
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary), {}), 0);
}

TEST(CaptureVideoCheck, AVideoShortOfItsFramesIsNotPutInPlace) {
    ScratchDir scratch("zorvik-capture-check");
    VideoSettings settings;
    settings.ffmpeg = findOnPath("ffmpeg");
    ASSERT_FALSE(settings.ffmpeg.empty());
    settings.path = scratch.file("short.mp4");
    settings.width = 16;
    settings.height = 16;
    settings.fps = 10;
    settings.frames = 3;
    VideoPipe video;
    ASSERT_EQ(video.open(settings), "");
    const Picture black(16, 16);
    ASSERT_EQ(video.write(black), "");
    ASSERT_EQ(video.write(black), "");
    EXPECT_EQ(video.finish(),
              settings.path + " was not written: 2 frames were drawn for it where 3 were asked for");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 0);
}

TEST(CaptureVideoCheck, WhatADecodingFoundAgainstWhatWasAskedFor) {
    const std::string listing = "#tb 0: 1/60\n#dimensions 0: 160x90\n#sample_rate 1: 44100\n"
                                "0,          0,          0,        1,    57600, 0x1\n"
                                "1,          0,          0,    44100,     4608, 0x2\n"
                                "0,          1,          1,        1,    57600, 0x3\n";
    const DecodedContents found = readFrameListing(listing);
    const struct {
        ExpectedVideo expected;
        const char* problem;
    } cases[] = {
        {{160, 90, 2, 1000}, ""},
        {{160, 90, 2, -1}, ""},
        {{160, 90, 3, -1}, "holds 2 readable frames where 3 were asked for"},
        {{320, 180, 2, -1}, "holds frames of 160x90 where 320x180 was asked for"},
        {{160, 90, 2, 2000}, "holds 1.000 s of music where 2.000 s were asked for"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentsProblem(found, c.expected), c.problem);
    EXPECT_EQ(
        contentsProblem(readFrameListing("#dimensions 0: 160x90\n0, 0, 0, 1, 1, 0x1\n"), {160, 90, 1, 1000}),
        "holds no music");
}

} // namespace
