// SPDX-License-Identifier: MIT
#pragma once

// The command line of zorvik-capture.

#include <string>
#include <vector>

namespace zorvik {

// The highest frame rate: one frame per ms of music clock.
constexpr int maxFps = 1000;

struct BenchSize {
    int width;
    int height;
};

struct CaptureOptions {
    std::vector<int> stills; // moments of the PNG stills, ms of music, ascending, each once
    std::string stillFolder = ".";
    std::string video;      // empty: no video
    bool force = false;     // a video already there is replaced
    bool screening = false; // screens the range for flashes and patterns
    int from = 0;
    int to = -1; // -1: the end of the show
    int fps = 60;
    int width = 1920;
    int height = 1080;
    int supersample = 1; // every frame drawn at this many times the width and the height, filtered down
    int part = 0;        // with parts: draw only range part (1 to parts) of the video, into its range file
    int parts = 0;       // 0: the video in one piece
    int join = 0;        // join that many ranges' files into the video
    bool bench = false;  // measure instead of writing pictures
    std::vector<BenchSize> benchSizes; // the --size given, or both sizes the benchmark compares
};

// Whether the capture writes a video: the one test of it, which every part that depends on it asks, so that
// another way to name a video changes this alone.
bool writesVideo(const CaptureOptions& options);

struct ParsedCommandLine {
    CaptureOptions options;
    bool help = false;
    std::string error; // non-empty when the command line is not usable
};

// Reads the arguments after the program name. Checks everything that can be checked without the show: the
// moments against the show's length, the folders and the files come later.
ParsedCommandLine parseCaptureOptions(const std::vector<std::string>& args);

// The --help text.
std::string captureUsage();

} // namespace zorvik
