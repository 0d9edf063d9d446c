// SPDX-License-Identifier: MIT
#include "video_pipe.h"

#include "platform/temporary_path.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zorvik {
namespace {

std::string seconds(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A private copy of the music for ffmpeg to read; empty on failure.
std::string writeMusicFile(const unsigned char* music, std::size_t size) {
    std::string name = temporaryPath("zorvik-capture-XXXXXX.mp3");
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0)
        return "";
    const bool written = writeAll(fd, music, size);
    if (close(fd) != 0 || !written) {
        unlink(name.c_str());
        return "";
    }
    return name;
}

std::vector<std::string> ffmpegArguments(const VideoSettings& s, const std::string& musicFile,
                                         const std::string& output) {
    std::vector<std::string> args = {s.ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
                                     // The frames as OpenGL reads them: RGBA, bottom row first.
                                     "-f", "rawvideo", "-pixel_format", "rgba", "-video_size",
                                     std::to_string(s.width) + "x" + std::to_string(s.height), "-framerate",
                                     std::to_string(s.fps), "-i", "pipe:0"};
    if (!musicFile.empty())
        args.insert(args.end(), {"-ss", seconds(s.musicFrom), "-t", seconds(s.musicLength), "-i", musicFile,
                                 "-map", "0:v:0", "-map", "1:a:0", "-c:a", "copy"});
    // Players and video sites decode HD video as BT.709 when it is not tagged, and ffmpeg converts RGB with
    // the BT.601 matrix unless told: the frames are converted with BT.709 into limited range, with exact
    // rounding, and tagged so, in the stream and in the container.
    args.insert(args.end(), {"-vf",
                             "vflip,scale=out_color_matrix=bt709:out_range=tv:flags=bicubic+accurate_rnd,"
                             "format=yuv420p",
                             "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709",
                             "-color_range", "tv"});
    // CRF 18 looks like the frames themselves; veryfast encodes at less than half the cost of the default
    // preset for a file of about the same size, which matters on a machine that also renders in software.
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-movflags",
                             "+faststart", "-f", "mp4", output});
    return args;
}

} // namespace

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t colon = dirs.find(':', start);
        if (colon == std::string::npos)
            colon = dirs.size();
        const std::string dir = colon == start ? "." : dirs.substr(start, colon - start);
        const std::string candidate = dir + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = colon + 1;
    }
    return "";
}

VideoPipe::~VideoPipe() {
    abandon();
}

std::string VideoPipe::open(const VideoSettings& settings) {
    path = settings.path;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "cannot write " + path + ": it is a folder";
    partial = path + ".partial-XXXXXX";
    const int probe = mkstemp(partial.data());
    if (probe < 0) {
        const std::string error = "cannot write " + path + ": " + std::strerror(errno);
        partial.clear();
        return error;
    }
    // mkstemp makes the file private; the video gets the permissions any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(probe, 0666 & ~mask);
    close(probe);
    if (settings.music) {
        musicFile = writeMusicFile(settings.music, settings.musicSize);
        if (musicFile.empty()) {
            abandon();
            return std::string("cannot write the music for ffmpeg to a temporary file: ") +
                   std::strerror(errno);
        }
    }

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        abandon();
        return std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    const std::vector<std::string> args = ffmpegArguments(settings, musicFile, partial);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, settings.ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    input = fds[1];
    if (spawned != 0) {
        pid = -1;
        abandon();
        return "cannot start " + settings.ffmpeg + ": " + std::strerror(spawned);
    }
    // A write to an ffmpeg that has given up must come back as an error, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    return "";
}

std::string VideoPipe::write(const Picture& picture) {
    if (writeAll(input, picture.rgba.data(), picture.rgba.size()))
        return "";
    return "ffmpeg stopped taking frames (see its message above); " + path + " was not written";
}

std::string VideoPipe::finish() {
    close(input);
    input = -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    std::string error;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        error = "ffmpeg failed (see its message above); " + path + " was not written";
    else if (std::rename(partial.c_str(), path.c_str()) != 0)
        error = "cannot write " + path + ": " + std::strerror(errno);
    else
        partial.clear();
    abandon();
    return error;
}

void VideoPipe::abandon() {
    if (input >= 0) {
        close(input);
        input = -1;
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    if (!partial.empty()) {
        unlink(partial.c_str());
        partial.clear();
    }
    if (!musicFile.empty()) {
        unlink(musicFile.c_str());
        musicFile.clear();
    }
}

} // namespace zorvik
