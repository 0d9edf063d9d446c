// SPDX-License-Identifier: MIT
#pragma once

// The finished file from a mix: mastered and encoded, then decoded and measured as a player hears it. The
// encoder adds a little to the peaks the limiter left, so should the decoded result still come too close to
// full scale, the mix is mastered again with the ceiling lowered by the excess.

#include "audio_buffer.h"
#include "decoder.h"
#include "loudness.h"
#include "master.h"

#include <functional>
#include <vector>

namespace zorvik {

struct EncodedTrack {
    std::vector<unsigned char> mp3;
    DecodedAudio decoded;    // the file as a player decodes it
    LoudnessFigures figures; // of the decoded file
    MasterFigures master;    // of the last mastering pass
    double ceilingDbtp;      // the limiter's ceiling in that pass
    int passes;
};

enum class TrackStage { mastering, encoding, checking };

// `normalize` as in MasterSettings (off for the click track). `stageDone` hears of the end of every stage of
// every pass, so that a caller can time them.
EncodedTrack encodeTrack(const StereoBuffer& mix, bool normalize,
                         const std::function<void(TrackStage)>& stageDone = {});

} // namespace zorvik
