// SPDX-License-Identifier: MIT
#include "piece.h"

#include "arrangement.h"
#include "grid.h"
#include "measures.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

// Every word at least this far above the music under it in the speech band, with room to spare for the
// room and echo that the music adds after the measurement.
constexpr double wordMarginDb = 7.0;
// Never quieter than the voice's usual level, never more than this above it.
constexpr double quietestWord = 0.25, loudestWord = 6.0;

struct SampleRange {
    long first;
    long end;
};

std::vector<SampleRange> wordRanges() {
    std::vector<SampleRange> ranges;
    for (const WordSlot& slot : wordSlots()) {
        const long first = static_cast<long>(std::ceil(msToSample(slot.startMs)));
        ranges.push_back({first, first + std::lround(msToSample(slot.lengthMs))});
    }
    return ranges;
}

// The sung words, each scaled by its level from the start of its slot to the start of the next, with 5 ms
// of crossfade between the two levels so that a word's tail never clicks.
void scaleWords(StereoBuffer& voice, const std::vector<SampleRange>& ranges,
                const std::vector<double>& levels) {
    const long fade = std::lround(msToSample(5.0));
    for (std::size_t w = 0; w < ranges.size(); ++w) {
        const long first = ranges[w].first;
        const long end = w + 1 < ranges.size() ? ranges[w + 1].first : voice.size();
        const double before = w > 0 ? levels[w - 1] : levels[w];
        for (long i = first; i < std::min(end, voice.size()); ++i) {
            const double x = std::min(1.0, double(i - first) / fade);
            const double g = before + (levels[w] - before) * x;
            voice.left[i] = static_cast<float>(voice.left[i] * g);
            voice.right[i] = static_cast<float>(voice.right[i] * g);
        }
    }
}

double speechBand(const StereoBuffer& b, long from, long to) {
    return bandEnergy(b.left, b.right, from, to, 1000.0, 4000.0);
}

} // namespace

Stems renderStems() {
    const std::vector<SampleRange> ranges = wordRanges();
    std::vector<std::pair<long, long>> spans;
    for (const SampleRange& r : ranges) {
        spans.emplace_back(r.first, r.end);
    }
    Mixer music(renderedSamples);
    music.makeRoomFor(spans);
    music.addScore(arrangePiece());
    std::vector<TrackLevels> levels = music.levels();
    Stems stems{music.finish(), StereoBuffer(0), {}};

    StereoBuffer sung(renderedSamples);
    singWords(sung);
    std::vector<double> wordLevels;
    for (const SampleRange& r : ranges) {
        const double ratio =
            speechBand(stems.music, r.first, r.end) / (speechBand(sung, r.first, r.end) + 1e-30);
        const double level = std::sqrt(ratio * std::pow(10.0, wordMarginDb / 10.0));
        wordLevels.push_back(std::clamp(level, quietestWord, loudestWord));
    }
    scaleWords(sung, ranges, wordLevels);
    Mixer voice(renderedSamples);
    voice.addVoice([&](StereoBuffer& out) { out = std::move(sung); });
    levels.insert(levels.end(), voice.levels().begin(), voice.levels().end());
    stems.voice = voice.finish();
    stems.levels = levels;
    return stems;
}

StereoBuffer renderClicks() {
    Mixer mixer(renderedSamples);
    mixer.addScore(arrangeClicks());
    return mixer.finish();
}

StereoBuffer sumOf(const Stems& stems) {
    StereoBuffer mix = stems.music;
    for (long i = 0; i < mix.size(); ++i) {
        mix.add(i, stems.voice.left[i], stems.voice.right[i]);
    }
    return mix;
}

double voiceOverMusicDb(const Stems& stems, long from, long to) {
    return 10.0 * std::log10(speechBand(stems.voice, from, to) / (speechBand(stems.music, from, to) + 1e-30));
}

} // namespace zorvik
