// SPDX-License-Identifier: MIT
#pragma once

// Whether a video file holds what it was asked to: read as a player reads it, every frame decoded. ffmpeg may
// end with status 0 after failing to write a video's index (a full disk), and a file cut short still counts
// its frames' packets, so neither its status nor a count of packets tells.

#include <string>

namespace zorvik {

struct ExpectedVideo {
    int width = 0;
    int height = 0;
    long long frames = 0;
    int musicMs = -1; // the music's length under the frames; -1: no music
};

// What a decoding of the file found: ffmpeg's framecrc listing of its first video stream and its first audio
// stream, if any.
struct DecodedContents {
    int width = 0;
    int height = 0;
    long long frames = 0;
    bool music = false;
    double musicSeconds = 0;
};

// Reads a framecrc listing.
DecodedContents readFrameListing(const std::string& listing);

// What is wrong with contents against expected, for a message that goes on "PATH "; empty when nothing is.
std::string contentsProblem(const DecodedContents& contents, const ExpectedVideo& expected);

// Decodes the file at path with ffmpeg, stopping at the first damaged frame: empty when it holds exactly the
// expected frames at their size and, where expected, the music's length; otherwise what is wrong, to follow
// the file's name in a message.
std::string videoProblem(const std::string& ffmpeg, const std::string& path, const ExpectedVideo& expected);

} // namespace zorvik
