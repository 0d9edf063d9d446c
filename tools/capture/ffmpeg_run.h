// SPDX-License-Identifier: MIT
#pragma once

// What every use of ffmpeg shares: finding it, the names it is given, the copy of the music it reads,
// starting it and waiting for it, and the arguments of the finished MP4.

#include "platform/display_loss.h"

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvik {

// The full path of an executable of that name on PATH; empty when there is none.
std::string findOnPath(const std::string& name);

// Writes all of data to fd, through interruptions; false on failure.
bool writeAll(int fd, const unsigned char* data, std::size_t size);

// path as ffmpeg must be given it: "file:" and the absolute path, so that no name is taken for an option
// ("-dash.mp4") or a protocol ("file:a.mp4", "http:x.mp4").
std::string ffmpegPath(const std::string& path);

// A private copy of the embedded music for ffmpeg to read, removed with the object.
class MusicCopy {
  public:
    MusicCopy() = default;
    ~MusicCopy();
    MusicCopy(const MusicCopy&) = delete;
    MusicCopy& operator=(const MusicCopy&) = delete;

    // An error text, empty on success.
    std::string write(const unsigned char* music, std::size_t size);
    const std::string& name() const { return file; }

  private:
    std::string file;
    std::unique_ptr<RemovedOnDisplayLoss> removedOnDisplayLoss;
};

// The music under a video: ms into the music at its first frame and ms to copy in.
struct MusicRange {
    int from = 0;
    int length = 0;
};

// ffmpeg's arguments that take the range of the music file as the second input, copied as it is.
std::vector<std::string> musicInput(const MusicRange& range, const std::string& file);

// ffmpeg's arguments of the finished video at that frame rate: the MP4 with its index first, and the same
// time scale whether it is encoded in one piece or joined from ranges, so that both carry the same
// timestamps.
std::vector<std::string> mp4Output(int fps, const std::string& path);

// Starts args[0] with args, standard input from stdinFd (or as ours when it is -1); -1 with the error text.
pid_t spawnProgram(const std::vector<std::string>& args, int stdinFd, std::string& error);

// Waits for the program; true when it ended with status 0.
bool succeeded(pid_t pid);

} // namespace zorvik
