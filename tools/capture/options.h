// SPDX-License-Identifier: MIT
#pragma once

// The command line of zorvik-capture.

#include <string>
#include <vector>

namespace zorvik {

struct BenchSize {
    int width;
    int height;
};

struct CaptureOptions {
    std::vector<int> stills; // moments of the PNG stills, ms of music, ascending, each once
    std::string stillFolder = ".";
    std::string video;      // empty: no video
    bool screening = false; // screens the range for flashes and patterns
    int from = 0;
    int to = -1; // -1: the end of the show
    int fps = 60;
    int width = 1920;
    int height = 1080;
    bool bench = false;                // measure instead of writing pictures
    std::vector<BenchSize> benchSizes; // the --size given, or both sizes the benchmark compares
};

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
