// SPDX-License-Identifier: MIT
#include "track.h"

#include "encoder.h"
#include "grid.h"

namespace zorvik {

namespace {

// The decoded file must stay at or below -1 dBTP; aim a little lower.
constexpr double decodedPeakLimit = -1.2;
// After this many passes the result is returned as it stands, even with its peak above the limit.
constexpr int maxPasses = 4;

} // namespace

EncodedTrack encodeTrack(const StereoBuffer& mix, bool normalize,
                         const std::function<void(TrackStage)>& stageDone) {
    // The default callback is empty, and calling an empty std::function would throw.
    const auto done = [&](TrackStage stage) {
        if (stageDone)
            stageDone(stage);
    };
    EncodedTrack track{};
    track.ceilingDbtp = pieceMaster.ceilingDbtp;
    for (track.passes = 1;; ++track.passes) {
        // Each pass starts again from the unchanged mix, so limiting and encoding losses do not
        // pile up.
        const StereoBuffer mastered =
            masterMix(mix, {normalize, pieceMaster.targetLufs, track.ceilingDbtp}, track.master);
        done(TrackStage::mastering);
        track.mp3 = encodeMp3(mastered, codecDelay, fedSamples, {"Zorvik and Meranthea", "Solvane"});
        done(TrackStage::encoding);
        track.decoded = decodeMp3(track.mp3);
        track.figures = measureLoudness(track.decoded.left, track.decoded.right);
        done(TrackStage::checking);
        if (track.figures.truePeakDbtp <= decodedPeakLimit || track.passes == maxPasses)
            return track;
        // A decoded peak of -0.9 is 0.3 over the limit, so the ceiling drops by 0.3 dB; drops add
        // up over the passes.
        track.ceilingDbtp -= track.figures.truePeakDbtp - decodedPeakLimit;
    }
}

} // namespace zorvik
