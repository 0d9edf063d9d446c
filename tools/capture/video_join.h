// SPDX-License-Identifier: MIT
#pragma once

// The last step of a split render: the ranges' files joined into the video without re-encoding, the music
// muxed in once.

#include "ffmpeg_run.h"
#include "options.h"
#include "partial_file.h"

#include <string>

namespace zorvik {

struct JoinSettings {
    std::string ffmpeg;
    const unsigned char* music = nullptr; // none: a silent video
    std::size_t musicSize = 0;
    MusicRange musicRange;
};

// Checks that every range of options.join is there and reads through with the size and the frames the
// options give it, joins them into options.video, reads that through in turn, and only then removes the
// ranges, with any progress files left. An error names each range that is missing or does not fit and leaves
// the ranges and any earlier video as they were.
std::string joinRanges(const CaptureOptions& options, int showEnd, const JoinSettings& settings);

} // namespace zorvik
