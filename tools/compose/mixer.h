// SPDX-License-Identifier: MIT
#pragma once

// Renders every instrument of a score into its own buffer, shapes it (filter, saturation, ducking, level)
// and sums it into the mix with its sends to the shared reverb and echo.

#include "audio_buffer.h"
#include "score.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvik {

// A part of the piece whose levels the report lists.
struct Section {
    const char* name;
    int fromBar;
    int toBar;
};
extern const std::vector<Section> sections;

// How one track sits in the mix (mixer.cpp holds the table).
struct Channel;

struct TrackLevels {
    std::string name;
    std::vector<double> rmsDb; // one per section, in the order of `sections`
};

// How present the words are at every sample: each word's depth (1 where none are given) over its range
// [first, end), reached over the 20 ms before it and gone over the 150 ms after it; the deeper word wins
// where two overlap.
std::vector<float> wordPresence(long samples, const std::vector<std::pair<long, long>>& words,
                                const std::vector<double>& depths = {});

class Mixer {
  public:
    explicit Mixer(long samples);

    // The channels that make room for the voice dip during these sample ranges [first, end).
    void makeRoomFor(const std::vector<std::pair<long, long>>& words);
    // Every instrument of the score with its channel settings and automation.
    void addScore(const Score& score);
    // A track rendered by the caller (the voice), with the voice channel's settings.
    void addVoice(const std::function<void(StereoBuffer&)>& fill);
    // Silences the whole mix, tails and all, during these (first bar, end bar) ranges; addScore sets the
    // score's own.
    void silenceDuring(const std::vector<std::pair<double, double>>& ranges) { dropOuts = ranges; }
    // How wide the room and the echoes sound, 1 (two unrelated sides) by default; narrower keeps a sound's
    // room from cancelling on a speaker that sums the channels.
    void setRoomWidth(double width) { roomWidth = width; }
    // The sum of all tracks with the reverb and echo returns. The mixer is spent afterwards.
    StereoBuffer finish();

    const std::vector<TrackLevels>& levels() const { return trackLevels; }

  private:
    void addTrack(const Channel& channel, const std::function<void(StereoBuffer&)>& fill,
                  const Automation* automation, const Curve* arc, const std::vector<Note>* kicks);

    StereoBuffer mix, track, reverbSend, echoSend;
    std::vector<float> voicePresence; // 0 to 1 per sample; empty while nothing is sung
    std::vector<std::pair<double, double>> dropOuts;
    std::vector<TrackLevels> trackLevels;
    double roomWidth = 1.0;
};

} // namespace zorvik
