// SPDX-License-Identifier: MIT
#pragma once

// The video: raw frames piped into ffmpeg, which encodes them as H.264 and copies the music in beside them.

#include "ffmpeg_run.h"
#include "partial_file.h"
#include "picture.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace zorvik {

struct VideoSettings {
    std::string ffmpeg; // the program
    std::string path;   // the finished video
    int width = 0;
    int height = 0;
    int fps = 0;
    long long frames = 0; // how many the video was asked for, counted apart from the frames that write gets
    Existing existing = Existing::keep;
    const unsigned char* music = nullptr; // the MP3 to copy in; none: a silent video
    std::size_t musicSize = 0;
    MusicRange musicRange;
    // One range of a split render: MPEG-TS, whose timestamps the join keeps exactly, and no music.
    bool range = false;
};

// The encoder's arguments. Every frame at the same quantizer, whatever came before it, in groups of pictures
// of one second that start at the first frame: a range of whole seconds drawn on its own encodes to exactly
// the frames the whole video has there.
std::vector<std::string> encoderArguments(int fps);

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

    // Ends the stream, waits for ffmpeg, reads the video through and puts it in place if it holds all the
    // frames it was given, and the music.
    std::string finish();

  private:
    void abandon();

    // When the display goes away, ffmpeg is killed first, so that it cannot make its file again once that
    // is removed.
    static void killEncoder(void* self);
    DisplayLossAction killedOnDisplayLoss{killEncoder, this};
    int killHandle = -1;

    pid_t pid = -1;
    int input = -1;
    PartialFile output;
    MusicCopy music;
    VideoSettings settings;
    long long written = 0;
};

} // namespace zorvik
