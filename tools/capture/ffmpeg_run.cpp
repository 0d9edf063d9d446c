// SPDX-License-Identifier: MIT
#include "ffmpeg_run.h"

#include "frame_plan.h"

#include "platform/temporary_path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Covers the surroundings of an ffmpeg run: locating the program, building arguments, starting it
// and waiting for it. MusicCopy puts the music into a temporary file whose name goes to
// musicInput, so the object must live until ffmpeg has finished reading. spawnProgram returns a
// process id that succeeded then waits on. The started program gets this process's environment
// through the variable declared here.
extern char** environ;

namespace zorvik {
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty entry after a trailing colon still be visited; as elsewhere in PATH, an
    // empty entry means the current folder.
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

std::string ffmpegPath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return "file:" + path;
    // With a null buffer getcwd allocates the result itself, hence the free below.
    char* folder = getcwd(nullptr, 0);
    const std::string absolute = std::string(folder ? folder : ".") + "/" + path;
    std::free(folder);
    return "file:" + absolute;
}

MusicCopy::~MusicCopy() {
    if (!file.empty())
        unlink(file.c_str());
}

std::string MusicCopy::write(const unsigned char* music, std::size_t size) {
    std::string name = temporaryPath("zorvik-capture-XXXXXX.mp3");
    // The 4 is the length of ".mp3", which mkstemps leaves in place while it replaces the X
    // characters in name.
    const int fd = mkstemps(name.data(), 4);
    bool written = fd >= 0 && writeAll(fd, music, size);
    // Saved at once, since close and unlink may change errno before the message is built.
    const int error = errno;
    if (fd >= 0 && close(fd) != 0)
        written = false;
    if (!written) {
        if (fd >= 0)
            unlink(name.c_str());
        return std::string("cannot write the music for ffmpeg to a temporary file: ") + std::strerror(error);
    }
    // Set only after a complete write, so the destructor has nothing to unlink when writing
    // failed.
    file = name;
    removedOnDisplayLoss = std::make_unique<RemovedOnDisplayLoss>(file);
    return "";
}

std::vector<std::string> musicInput(const MusicRange& range, const std::string& file) {
    return {"-ss", msAsSeconds(range.from), "-t", msAsSeconds(range.length), "-i", ffmpegPath(file)};
}

std::vector<std::string> mp4Output(int fps, const std::string& path) {
    // ffmpeg's own choice for a stream of 1/fps s ticks, written out because a joined video's frames come
    // with the 1/90000 s ticks of their ranges.
    int timescale = fps;
    // 30 fps doubles up to 15360 and 24 fps to 12288. fps must be positive, as doubling zero would
    // never end the loop.
    while (timescale < 10000)
        timescale *= 2;
    return {"-video_track_timescale", std::to_string(timescale), "-movflags", "+faststart", "-f", "mp4",
            ffmpegPath(path)};
}

pid_t spawnProgram(const std::vector<std::string>& args, int stdinFd, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns its error number directly, so strerror takes the result and not errno.
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return -1;
    }
    return pid;
}

bool succeeded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A program ended by a signal counts as failed, whatever it had written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zorvik
