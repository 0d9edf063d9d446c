// SPDX-License-Identifier: MIT
#pragma once

// The whole piece as two stems, rendered apart so that each can be measured against the other: the music
// (every instrument, its room and echoes) and the sung words (with theirs). The mix is their sum.

#include "audio_buffer.h"
#include "mixer.h"

#include <vector>

namespace zorvik {

struct Stems {
    StereoBuffer music;
    StereoBuffer voice;
    std::vector<TrackLevels> levels; // every track of both, for the report
};

// The music makes room while a word is sung, and every word is set to stand out of the music under it.
// Throws std::runtime_error if the speech synthesizer is missing.
Stems renderStems();

// The click track alone, to check the grid.
StereoBuffer renderClicks();

StereoBuffer sumOf(const Stems& stems);

// Both stems each passed through the master as it acts on their sum.
Stems masteredStems(const Stems& stems);

// How far the voice stands above the music in the speech band (1 to 4 kHz) over a sample range, in dB.
double voiceOverMusicDb(const Stems& stems, long from, long to);

} // namespace zorvik
