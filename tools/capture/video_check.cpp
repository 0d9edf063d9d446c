// SPDX-License-Identifier: MIT
#include "video_check.h"

#include "ffmpeg_run.h"

#include "platform/temporary_path.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zorvik {
namespace {

// MP3 is cut in whole frames of 26 ms at either end of the music's range.
constexpr double musicSlackSeconds = 0.06;

} // namespace

// Goes by how each line starts: "#" headers give the picture size and the sample rate, "0," is one
// video frame, "1," one piece of audio. Other lines are skipped, so an empty listing yields no
// frames and no music.
DecodedContents readFrameListing(const std::string& listing) {
    DecodedContents contents;
    std::istringstream lines(listing);
    long long sampleRate = 0, samples = 0;
    for (std::string line; std::getline(lines, line);) {
        int w = 0, h = 0;
        long long rate = 0;
        if (std::sscanf(line.c_str(), "#dimensions 0: %dx%d", &w, &h) == 2) {
            contents.width = w;
            contents.height = h;
        } else if (std::sscanf(line.c_str(), "#sample_rate 1: %lld", &rate) == 1) {
            sampleRate = rate;
        } else if (line.rfind("0,", 0) == 0) {
            ++contents.frames;
        } else if (line.rfind("1,", 0) == 0) {
            contents.music = true;
            long long pts = 0, dts = 0, duration = 0;
            // Durations count samples: 100 lines of 1152 at 44100 Hz come to 115200 / 44100 =
            // 2.612 s.
            if (std::sscanf(line.c_str(), "1, %lld, %lld, %lld", &pts, &dts, &duration) == 3)
                samples += duration;
        }
    }
    // Without a sample rate header the length stays 0 instead of dividing by zero.
    if (sampleRate > 0)
        contents.musicSeconds = static_cast<double>(samples) / static_cast<double>(sampleRate);
    return contents;
}

// Reports only the first mismatch, in the order frame count, size, music.
std::string contentsProblem(const DecodedContents& contents, const ExpectedVideo& expected) {
    const std::string size = std::to_string(expected.width) + "x" + std::to_string(expected.height);
    if (contents.frames != expected.frames)
        return "holds " + std::to_string(contents.frames) + " readable frames where " +
               std::to_string(expected.frames) + " were asked for";
    if (contents.width != expected.width || contents.height != expected.height)
        return "holds frames of " + std::to_string(contents.width) + "x" + std::to_string(contents.height) +
               " where " + size + " was asked for";
    if (expected.musicMs < 0)
        return "";
    const double musicSeconds = expected.musicMs / 1000.0;
    if (!contents.music)
        return "holds no music";
    // For 40000 ms asked for, 39.95 s passes and 39.90 s does not.
    if (std::fabs(contents.musicSeconds - musicSeconds) > musicSlackSeconds) {
        char text[128];
        std::snprintf(text, sizeof text, "holds %.3f s of music where %.3f s were asked for",
                      contents.musicSeconds, musicSeconds);
        return text;
    }
    return "";
}

std::string videoProblem(const std::string& ffmpeg, const std::string& path, const ExpectedVideo& expected) {
    std::string listingFile = temporaryPath("zorvik-capture-XXXXXX.txt");
    // The 4 is the length of ".txt", which mkstemps keeps while it replaces the X's within the
    // string itself.
    const int fd = mkstemps(listingFile.data(), 4);
    if (fd < 0)
        return "could not be checked: no temporary file for ffmpeg's listing";
    // ffmpeg opens the listing by name, and -y below lets it overwrite the empty file made here.
    close(fd);
    // explode and xerror: the first damaged frame ends the decoding with an error instead of being concealed.
    // passthrough: every frame once, none repeated or dropped to fill a constant rate (-vsync, which ffmpeg
    // 5.1 also calls -fps_mode, for the ffmpeg 4 of older distributions).
    std::vector<std::string> args = {ffmpeg,           "-hide_banner", "-loglevel", "error",
                                     "-err_detect",    "explode",      "-xerror",   "-i",
                                     ffmpegPath(path), "-map",         "0:v:0"};
    // The "?" makes the audio optional, so a file without any still decodes and contentsProblem
    // can say that it holds no music.
    if (expected.musicMs >= 0)
        args.insert(args.end(), {"-map", "0:a:0?"});
    args.insert(args.end(), {"-vsync", "passthrough", "-f", "framecrc", "-y", ffmpegPath(listingFile)});
    std::string error;
    const pid_t pid = spawnProgram(args, -1, error);
    const bool decoded = pid > 0 && succeeded(pid);
    std::ostringstream listing;
    listing << std::ifstream(listingFile).rdbuf();
    // Read into memory above and removed before any of the returns below, so no outcome leaves the
    // listing behind.
    unlink(listingFile.c_str());
    // Tested before decoded, which is false here as well: an ffmpeg that never started has printed
    // no message to point to.
    if (pid < 0)
        return "could not be checked: " + error;
    if (!decoded)
        return "cannot be read through (see ffmpeg's message above)";
    return contentsProblem(readFrameListing(listing.str()), expected);
}

} // namespace zorvik
