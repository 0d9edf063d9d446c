// SPDX-License-Identifier: MIT
#pragma once

// The video: raw frames piped into ffmpeg, which encodes them as H.264 and copies the music in beside them.

#include "picture.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace zorvik {

// The full path of an executable of that name on PATH; empty when there is none.
std::string findOnPath(const std::string& name);

struct VideoSettings {
    std::string ffmpeg; // the program
    std::string path;   // the finished video
    int width = 0;
    int height = 0;
    int fps = 0;
    const unsigned char* music = nullptr; // the MP3 to copy in; none: a silent video
    std::size_t musicSize = 0;
    int musicFrom = 0;   // ms into the music at the first frame
    int musicLength = 0; // ms of music to copy in
};

class VideoPipe {
  public:
    VideoPipe() = default;
    // A pipe not finished is abandoned: ffmpeg is stopped and nothing is left on disk.
    ~VideoPipe();
    VideoPipe(const VideoPipe&) = delete;
    VideoPipe& operator=(const VideoPipe&) = delete;

    // Starts ffmpeg on a file beside the final one. Returns an error text, empty on success.
    std::string open(const VideoSettings& settings);

    // One frame of the size given to open, as OpenGL read it.
    std::string write(const Picture& picture);

    // Ends the stream, waits for ffmpeg and puts the video in place.
    std::string finish();

  private:
    void abandon();

    pid_t pid = -1;
    int input = -1;
    std::string partial;
    std::string musicFile;
    std::string path;
};

} // namespace zorvik
