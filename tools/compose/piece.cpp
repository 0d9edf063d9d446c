// SPDX-License-Identifier: MIT
#include "piece.h"

#include "arrangement.h"
#include "filters.h"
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
constexpr int masterRounds = 4;
// Every word within this factor of the middle level of the words of its bar, either way: a word that would
// need more to stand out is not sung louder than that, the music's speech band is cut under it instead, so
// that the bar does not lurch from a shouted word to a murmured one.
constexpr double barSpread = 1.06;
// No bar's words sung louder than the middle bar of their section times this: where the music under a line
// is busier (the kit filling in) or the line lower (fewer of its harmonics in the speech band), its words
// are not shouted over it, the music is cut under them instead, and the section holds its level.
constexpr double sectionSpread = 1.12;
// The deepest cut of the music's speech band under a word, as the share of it taken away (-20 dB).
constexpr double deepestCarve = 0.9;
// The speech band's cut: a bell on its middle, about two octaves wide.
constexpr double carveHz = 2000.0, carveQ = 0.5;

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

// What each word is given: the level of its voice, the most that voice may be raised to, and how deep the
// music's speech band is cut under it.
struct WordSetting {
    double level;
    double cap;
    double carve;
};

// Each word's setting from the level it needs to stand out: held within barSpread of the middle level of
// the words of its bar, and what a held-down word lacks cut from the music instead.
std::vector<WordSetting> evenWithinBars(const std::vector<SampleRange>& ranges,
                                        const std::vector<double>& needed) {
    // The gallery's words drift a little ahead of the bar lines: a word belongs to the bar it is nearest
    // the start of.
    std::vector<long> barOf;
    for (const SampleRange& r : ranges) {
        barOf.push_back(std::lround(std::floor(sampleToBar(double(r.first)) + 0.1)));
    }
    auto medianOf = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    auto sectionOf = [](long bar) {
        return std::find_if(sections.begin(), sections.end(),
                            [&](const Section& s) { return bar >= s.fromBar && bar < s.toBar; }) -
               sections.begin();
    };
    // The middle level of each word's bar, then of the bars of each word's section.
    std::vector<double> middle(ranges.size());
    for (std::size_t w = 0; w < ranges.size(); ++w) {
        std::vector<double> ofBar;
        for (std::size_t o = 0; o < ranges.size(); ++o) {
            if (barOf[o] == barOf[w]) {
                ofBar.push_back(needed[o]);
            }
        }
        middle[w] = medianOf(ofBar);
    }
    std::vector<WordSetting> settings(ranges.size());
    for (std::size_t w = 0; w < ranges.size(); ++w) {
        std::vector<double> ofSection;
        for (std::size_t o = 0; o < ranges.size(); ++o) {
            // One value per bar: the first word of each.
            if (sectionOf(barOf[o]) == sectionOf(barOf[w]) && (o == 0 || barOf[o - 1] != barOf[o])) {
                ofSection.push_back(middle[o]);
            }
        }
        const double held = std::min(middle[w], medianOf(ofSection) * sectionSpread);
        const double cap = std::min(loudestWord, held * barSpread);
        const double level = std::clamp(needed[w], std::max(quietestWord, held / barSpread), cap);
        settings[w] = {level, cap, std::min(deepestCarve, std::max(0.0, 1.0 - level / needed[w]))};
    }
    return settings;
}

// The music with its speech band cut under each word by the word's carve: a bell whose depth follows the
// words as the room the mixer makes for them does.
StereoBuffer carved(const StereoBuffer& music, const std::vector<std::pair<long, long>>& spans,
                    const std::vector<WordSetting>& settings) {
    std::vector<double> depths;
    for (const WordSetting& s : settings) {
        depths.push_back(s.carve);
    }
    const std::vector<float> depth = wordPresence(music.size(), spans, depths);
    StereoBuffer out = music;
    Svf bandL(carveHz, carveQ), bandR(carveHz, carveQ);
    for (long i = 0; i < out.size(); ++i) {
        out.left[i] = static_cast<float>(music.left[i] - depth[i] * bandL.bandPass(music.left[i]) / carveQ);
        out.right[i] =
            static_cast<float>(music.right[i] - depth[i] * bandR.bandPass(music.right[i]) / carveQ);
    }
    return out;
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
    // A room narrower than two unrelated sides: where it sounds alone (a held pad in a breakdown) it must
    // not cancel on a speaker that sums the channels.
    music.setRoomWidth(0.45);
    music.makeRoomFor(spans);
    music.addScore(score);
    const std::vector<TrackLevels> musicLevels = music.levels();
    const StereoBuffer plainMusic = music.finish();
    Stems stems{StereoBuffer(0), StereoBuffer(0), {}};

    StereoBuffer sung(renderedSamples);
    singWords(sung);
    std::vector<double> needed;
    for (const SampleRange& r : ranges) {
        const double ratio =
            speechBand(plainMusic, r.first, r.end) / (speechBand(sung, r.first, r.end) + 1e-30);
        const double level = std::sqrt(ratio * std::pow(10.0, wordMarginDb / 10.0));
        needed.push_back(std::clamp(level, quietestWord, loudestWord));
    }
    std::vector<WordSetting> settings = evenWithinBars(ranges, needed);
    auto render = [&] {
        stems.music = carved(plainMusic, spans, settings);
        StereoBuffer scaled = sung;
        std::vector<double> wordLevels;
        for (const WordSetting& s : settings) {
            wordLevels.push_back(s.level);
        }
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
    render();
    // The master lowers the loud moments of the whole mix, and the words sung over them with it: every word
    // that falls short of its margin once mastered is raised by what it lacks, as far as its bar allows, and
    // the rest cut from the music under it; then the master is heard again.
    for (int round = 0; round < masterRounds; ++round) {
        const Stems mastered = masteredStems(stems);
        bool changed = false;
        for (std::size_t w = 0; w < ranges.size(); ++w) {
            WordSetting& s = settings[w];
            // What it lacks, as a factor of its level.
            double lack = std::pow(
                10.0, (wordMarginDb - voiceOverMusicDb(mastered, ranges[w].first, ranges[w].end)) / 20.0);
            if (lack <= 1.0) {
                continue;
            }
            if (s.level < s.cap) {
                const double raised = std::min(s.cap, s.level * lack);
                lack *= s.level / raised;
                s.level = raised;
                changed = true;
            }
            if (lack > 1.0 && s.carve < deepestCarve) {
                // The bell cuts the edges of the band less than its middle: count on half its depth in dB.
                const double carve = std::min(deepestCarve, 1.0 - (1.0 - s.carve) / (lack * lack));
                lack *= std::sqrt((1.0 - carve) / (1.0 - s.carve));
                s.carve = carve;
                changed = true;
            }
            // Heard first, even: what the deepest cut still leaves short is sung louder after all.
            if (lack > 1.0 && s.level < loudestWord) {
                s.level = std::min(loudestWord, s.level * lack);
                s.cap = s.level;
                changed = true;
            }
        }
        if (!changed) {
            break;
        }
        render();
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
