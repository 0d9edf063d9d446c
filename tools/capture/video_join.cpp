// SPDX-License-Identifier: MIT
#include "video_join.h"

#include "split.h"

#include "platform/temporary_path.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

// What ffprobe says of a range's file: "WIDTH,HEIGHT,FRAMES".
std::string probe(const std::string& ffprobe, const std::string& path) {
    std::string probeOut = temporaryPath("zorvik-capture-XXXXXX.txt");
    const int fd = mkstemps(probeOut.data(), 4);
    if (fd < 0)
        return "";
    std::string error;
    const std::vector<std::string> args = {ffprobe,
                                           "-v",
                                           "error",
                                           "-select_streams",
                                           "v:0",
                                           "-count_packets",
                                           "-show_entries",
                                           "stream=width,height,nb_read_packets",
                                           "-of",
                                           "csv=p=0",
                                           "-o",
                                           probeOut,
                                           path};
    const pid_t pid = spawnProgram(args, -1, error);
    close(fd);
    std::string said;
    if (pid > 0 && succeeded(pid)) {
        std::ifstream in(probeOut);
        std::getline(in, said);
    }
    unlink(probeOut.c_str());
    return said;
}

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
    const std::string size = std::to_string(options.width) + "," + std::to_string(options.height) + ",";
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
        const std::string expected = size + std::to_string(frames.count());
        if (const std::string found = probe(settings.ffprobe, path); found != expected)
            problems += "\n  " + describeRange(options, showEnd, k, n) + " holds " +
                        (found.empty() ? std::string("no readable video") : "width,height,frames " + found) +
                        " where these settings give " + expected + ": draw it again with --part " + part;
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
    if (error.empty() && settings.music)
        error = music.write(settings.music, settings.musicSize);
    if (error.empty()) {
        std::vector<std::string> args = {settings.ffmpeg, "-hide_banner", "-loglevel", "error", "-y",    "-f",
                                         "concat",        "-safe",        "0",         "-i",    listFile};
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
    if (error.empty())
        error = output.commit();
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
