// SPDX-License-Identifier: MIT
#include "piece.h"

#include "arrangement.h"
#include "grid.h"
#include "master.h"
#include "measures.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

// Every word at least this far above the music under it in the speech band, with room to spare for the
// room and echo that the music adds after the measurement.
constexpr double wordMarginDb = 7.0;
// Never quieter than the voice's usual level times this, never louder than its usual level times this.
constexpr double quietestWord = 0.25, loudestWord = 10.0;
// How often the words are checked through the master and raised where they fall short.
constexpr int masterRounds = 3;

struct SampleRange {
    long first;
    long end;
};

std::vector<SampleRange> wordRanges() {
    std::vector<SampleRange> ranges;
    for (const WordSlot& slot : wordSlots()) {
        if (!isSung(slot)) {
            continue;
        }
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
    const Score score = arrangePiece();
    Mixer music(renderedSamples);
    // A room a little narrower than two unrelated sides: where it sounds alone (a held pad in a breakdown)
    // it must not cancel on a speaker that sums the channels.
    music.setRoomWidth(0.6);
    music.makeRoomFor(spans);
    music.addScore(score);
    const std::vector<TrackLevels> musicLevels = music.levels();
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
    auto renderVoice = [&] {
        StereoBuffer scaled = sung;
        scaleWords(scaled, ranges, wordLevels);
        Mixer voice(renderedSamples);
        voice.silenceDuring(score.dropOuts);
        // Between two words only the room sounds; half as wide, it never turns against itself.
        voice.setRoomWidth(0.5);
        voice.addVoice([&](StereoBuffer& out) { out = std::move(scaled); });
        stems.levels = musicLevels;
        stems.levels.insert(stems.levels.end(), voice.levels().begin(), voice.levels().end());
        stems.voice = voice.finish();
    };
    renderVoice();
    // The master lowers the loud moments of the whole mix, and the words sung over them with it: every word
    // that falls short of its margin once mastered is raised by what it lacks, and the master heard again.
    for (int round = 0; round < masterRounds; ++round) {
        const Stems mastered = masteredStems(stems);
        bool raised = false;
        for (std::size_t w = 0; w < ranges.size(); ++w) {
            const double lack = wordMarginDb - voiceOverMusicDb(mastered, ranges[w].first, ranges[w].end);
            if (lack > 0 && wordLevels[w] < loudestWord) {
                wordLevels[w] = std::min(loudestWord, wordLevels[w] * std::pow(10.0, lack / 20.0));
                raised = true;
            }
        }
        if (!raised) {
            break;
        }
        renderVoice();
    }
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

Stems masteredStems(const Stems& stems) {
    MasterFigures figures{};
    StereoBuffer gains(0);
    masterMix(sumOf(stems), pieceMaster, figures, &gains);
    return {throughMaster(stems.music, gains), throughMaster(stems.voice, gains), stems.levels};
}

double voiceOverMusicDb(const Stems& stems, long from, long to) {
    return 10.0 * std::log10(speechBand(stems.voice, from, to) / (speechBand(stems.music, from, to) + 1e-30));
}

} // namespace zorvik
