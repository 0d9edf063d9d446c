// SPDX-License-Identifier: MIT
#include "video_join.h"

#include "split.h"
#include "video_check.h"

#include "platform/temporary_path.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

// The concat demuxer's list: one entry per file, quoted its way, with the exact length of its frames. ffmpeg
// would take a range's length from its last timestamps, one frame short where the last frame in decoding
// order is not the last shown, and every range after it would come a frame early.
std::string listEntry(const std::string& path, long long frames, int fps) {
    char resolved[PATH_MAX];
    std::string absolute = realpath(path.c_str(), resolved) ? resolved : path;
    std::string entry = "file '";
    for (const char c : absolute)
        entry += c == '\'' ? std::string("'\\''") : std::string(1, c);
    char duration[64];
    std::snprintf(duration, sizeof duration, "'\nduration %lld.%06lld\n", frames / fps,
                  frames % fps * 1000000 / fps);
    return entry + duration;
}

} // namespace

std::string joinRanges(const CaptureOptions& options, int showEnd, const JoinSettings& settings) {
    const int n = options.join;
    std::string problems;
    std::string list;
    for (int k = 1; k <= n; ++k) {
        const std::string path = rangePath(options.video, k, n);
        const std::string part = std::to_string(k) + "/" + std::to_string(n);
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            problems +=
                "\n  " + describeRange(options, showEnd, k, n) + " is missing: draw it with --part " + part;
            continue;
        }
        const FrameSpan frames = rangeFrames(videoFrames(options, showEnd), options.fps, k, n);
        // Read through, every frame: a range cut short on its way here still counts its packets.
        if (const std::string problem =
                videoProblem(settings.ffmpeg, path, {options.width, options.height, frames.count(), -1});
            !problem.empty())
            problems += "\n  " + describeRange(options, showEnd, k, n) + " " + problem +
                        ": draw it again with --part " + part;
        list += listEntry(path, frames.count(), options.fps);
    }
    if (!problems.empty())
        return "cannot join " + options.video + ":" + problems;

    std::string listFile = temporaryPath("zorvik-capture-XXXXXX.txt");
    const int fd = mkstemps(listFile.data(), 4);
    if (fd < 0 || !writeAll(fd, reinterpret_cast<const unsigned char*>(list.data()), list.size())) {
        if (fd >= 0) {
            close(fd);
            unlink(listFile.c_str());
        }
        return "cannot write the list of ranges for ffmpeg to a temporary file";
    }
    close(fd);
    PartialFile output;
    MusicCopy music;
    std::string error = output.open(options.video);
    if (error.empty())
        close(output.release());
    if (error.empty() && settings.music)
        error = music.write(settings.music, settings.musicSize);
    if (error.empty()) {
        std::vector<std::string> args = {settings.ffmpeg,
                                         "-hide_banner",
                                         "-loglevel",
                                         "error",
                                         "-y",
                                         "-f",
                                         "concat",
                                         "-safe",
                                         "0",
                                         "-i",
                                         ffmpegPath(listFile)};
        if (settings.music) {
            const std::vector<std::string> input = musicInput(settings.musicRange, music.name());
            args.insert(args.end(), input.begin(), input.end());
            args.insert(args.end(), {"-map", "0:v:0", "-map", "1:a:0"});
        }
        args.insert(args.end(), {"-c", "copy"});
        const std::vector<std::string> mp4 = mp4Output(options.fps, output.name());
        args.insert(args.end(), mp4.begin(), mp4.end());
        const pid_t pid = spawnProgram(args, -1, error);
        if (pid > 0 && !succeeded(pid))
            error = "ffmpeg failed to join the ranges (see its message above); " + options.video +
                    " was not written";
    }
    // The ranges go only once the video made of them is whole.
    if (error.empty()) {
        const ExpectedVideo expected{options.width, options.height, videoFrames(options, showEnd).count(),
                                     settings.music ? settings.musicRange.length : -1};
        if (const std::string problem = videoProblem(settings.ffmpeg, output.name(), expected);
            !problem.empty())
            error = options.video + " was not written: what ffmpeg joined " + problem;
    }
    if (error.empty())
        error = output.commit(options.force ? Existing::replace : Existing::keep);
    unlink(listFile.c_str());
    if (!error.empty())
        return error;
    // A range ended by SIGKILL (a scheduler's time limit) leaves its progress file behind.
    for (int k = 1; k <= n; ++k) {
        unlink(rangePath(options.video, k, n).c_str());
        unlink(rangeStatusPath(options.video, k, n).c_str());
    }
    return "";
}

} // namespace zorvik
