// SPDX-License-Identifier: MIT
#include "arrangement.h"
#include "cues.h"
#include "decoder.h"
#include "grid.h"
#include "loudness.h"
#include "measures.h"
#include "words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace zorvik {
namespace {

const std::string trackPath = std::string(ZORVIK_SOURCE_DIR) + "/assets/MUSIC.MP3";

std::vector<unsigned char> committedTrack() {
    return readFile(trackPath);
}

struct FrameHeader {
    bool mpeg1Layer3;
    int bitrateKbps;
    int sampleRate;
    int channelMode; // 0 stereo, 1 joint stereo, 2 dual, 3 mono
    int length;
};

FrameHeader parseHeader(const unsigned char* h) {
    static const int bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    FrameHeader f{};
    const bool sync = h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;
    f.mpeg1Layer3 = sync && ((h[1] >> 3) & 3) == 3 && ((h[1] >> 1) & 3) == 1;
    f.bitrateKbps = bitrates[h[2] >> 4];
    f.sampleRate = rates[(h[2] >> 2) & 3];
    f.channelMode = h[3] >> 6;
    const int padding = (h[2] >> 1) & 1;
    f.length = f.sampleRate ? 144 * f.bitrateKbps * 1000 / f.sampleRate + padding : 0;
    return f;
}

std::string tagField(const std::vector<unsigned char>& tag, int offset) {
    std::string s(tag.begin() + offset, tag.begin() + offset + 30);
    return s.substr(0, s.find('\0'));
}

TEST(Soundtrack, IsExactly7345FramesOfTheRightFormatThenAnId3v1Tag) {
    const std::vector<unsigned char> bytes = committedTrack();
    ASSERT_GT(bytes.size(), 128u);
    std::size_t at = 0;
    int frames = 0;
    while (at + 4 <= bytes.size() - 128) {
        const FrameHeader f = parseHeader(&bytes[at]);
        ASSERT_TRUE(f.mpeg1Layer3) << "frame " << frames << " at byte " << at;
        ASSERT_EQ(f.bitrateKbps, 128) << "frame " << frames;
        ASSERT_EQ(f.sampleRate, 44100) << "frame " << frames;
        ASSERT_EQ(f.channelMode, 1) << "frame " << frames;
        if (frames == 0) {
            // An info frame would carry its tag right after the side information of a stereo frame.
            const std::string tag(bytes.begin() + 36, bytes.begin() + 40);
            EXPECT_NE(tag, "Xing");
            EXPECT_NE(tag, "Info");
        }
        at += f.length;
        ++frames;
    }
    EXPECT_EQ(frames, 7345);
    ASSERT_EQ(at, bytes.size() - 128) << "the frames must end exactly where the tag begins";
    const std::vector<unsigned char> tag(bytes.end() - 128, bytes.end());
    EXPECT_EQ(std::string(tag.begin(), tag.begin() + 3), "TAG");
    EXPECT_EQ(tagField(tag, 3), "Zorvik and Meranthea");
    EXPECT_EQ(tagField(tag, 33), "Solvane");
}

// The committed track as the demo's player hears it, decoded once for all the figures below.
const DecodedAudio& decodedTrack() {
    static const DecodedAudio audio = decodeMp3(committedTrack());
    return audio;
}

long bar(double b) {
    return std::lround(barToSample(b));
}

// The bars the figures below look at, from the show's parts and where the score puts its music on them: the
// piece's own figures from the calm to the last chord; the hook stated four bars into the shards and
// answered four bars later, and back eight bars before the last chord, four bars after the flock turns.
constexpr int calmBar = partStart(Part::litSphere);
constexpr int dropBar = partStart(Part::shards), dropEndBar = partEnd(Part::shards);
constexpr int hookBar = dropBar + 4, hookAnswerBar = hookBar + 4;
constexpr int galleryBar = partStart(Part::gallery), galleryEndBar = partEnd(Part::gallery);
constexpr int flockBar = partStart(Part::flock);
constexpr int hookReturnBar = lastChordBar - 8, flockTurnBar = hookReturnBar - 4;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// A bar's loudness: gated as integrated loudness is, over the bar alone.
double barLoudness(const LoudnessMeter& meter, int b) {
    return meter.integrated(bar(b), bar(b + 1));
}

std::vector<double> barLoudnesses(const LoudnessMeter& meter, int from, int to) {
    std::vector<double> levels;
    for (int b = from; b < to; ++b) {
        levels.push_back(barLoudness(meter, b));
    }
    return levels;
}

void printBars(const char* name, const std::vector<double>& levels, int from) {
    std::printf("%s, loudness by bar (LUFS):", name);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::printf("%s %d: %.1f", i % 8 ? "," : "\n ", from + int(i), levels[i]);
    }
    std::printf("\n");
}

TEST(Soundtrack, MeetsItsLoudnessPeakAndDcFigures) {
    const DecodedAudio& audio = decodedTrack();
    ASSERT_EQ(audio.sampleRate, 44100);
    ASSERT_EQ(audio.frames, frameCount);
    ASSERT_EQ(audio.left.size(), std::size_t(frameCount) * samplesPerFrame);
    const LoudnessFigures f = measureLoudness(audio.left, audio.right);
    EXPECT_NEAR(f.integratedLufs, -13.0, 1.0);
    EXPECT_LE(f.truePeakDbtp, -1.0);
    EXPECT_EQ(f.fullScaleSamples, 0);
    EXPECT_LT(std::fabs(f.dcLeft), 0.001);
    EXPECT_LT(std::fabs(f.dcRight), 0.001);
}

TEST(Soundtrack, IsBrightWithoutRumble) {
    const DecodedAudio& audio = decodedTrack();
    const BandShares shares = bandShares(audio.left, audio.right, bar(calmBar), bar(lastChordBar));
    std::printf("bars %d-%d: %.1f %% above 4 kHz, %.1f %% below 40 Hz\n", calmBar, lastChordBar,
                100 * shares.above4k, 100 * shares.below40);
    EXPECT_GE(shares.above4k, 0.04);
    EXPECT_LT(shares.below40, 0.05);
}

TEST(Soundtrack, RisesToTheFlockThroughAQuieterMiddle) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    const double range = meter.range(bar(dropBar), bar(lastChordBar));
    const double shatter = meter.integrated(bar(dropBar), bar(dropEndBar)),
                 flock = meter.integrated(bar(flockBar), bar(lastChordBar));
    std::printf("bars %d-%d: loudness range %.1f LU; shatter %.1f LUFS, flock %.1f LUFS (%+.1f LU)\n",
                dropBar, lastChordBar, range, shatter, flock, flock - shatter);
    EXPECT_GE(range, 6.0);
    EXPECT_GE(flock - shatter, 1.5);
}

TEST(Soundtrack, FewBarsSoundAlike) {
    const DecodedAudio& audio = decodedTrack();
    const double share = nearTwinShare(barSpectra(audio.left, audio.right, calmBar, lastChordBar));
    std::printf("bars %d-%d: %.0f %% with a near-twin\n", calmBar, lastChordBar, 100 * share);
    EXPECT_LT(share, 0.30);
}

TEST(Soundtrack, HitsTheShatterCuesAndMarksEverySceneChange) {
    const DecodedAudio& audio = decodedTrack();
    const OnsetStrength onsets(audio.left, audio.right);
    std::vector<double> others;
    for (int b = shatterBars[0]; b <= shatterBars[shatterBarCount - 1]; ++b) {
        if (std::find(std::begin(shatterCueBars), std::end(shatterCueBars), b) == std::end(shatterCueBars)) {
            others.push_back(onsets.at(barToSample(b)));
        }
    }
    const double usual = median(others);
    for (int b : shatterCueBars) {
        std::printf("shatter cue bar %d: onset %.2f x the other downbeats\n", b,
                    onsets.at(barToSample(b)) / usual);
        EXPECT_GE(onsets.at(barToSample(b)), 2.0 * usual) << "bar " << b;
    }
    // A mark stands out of the beats around it: the other beats of its bar and of the bar before.
    for (int b : sceneChangeBars) {
        std::vector<double> beats;
        for (int beat = -4; beat < 4; ++beat) {
            if (beat != 0) {
                beats.push_back(onsets.at(barToSample(b) + beat * samplesPerBeat));
            }
        }
        const double mark = onsets.at(barToSample(b)), around = median(beats);
        std::printf("scene change bar %d: onset %.2f x the beats around it\n", b, mark / around);
        EXPECT_GE(mark, 1.5 * around) << "bar " << b;
    }
}

TEST(Soundtrack, StillSoundsWhenTheShowEnds) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    const double at191 = meter.momentary(std::lround(191.0 * sampleRate));
    const double atExit = meter.momentary(std::lround(191.669 * sampleRate));
    std::printf("momentary loudness: %.1f LUFS at 191.0 s, %.1f LUFS at the exit\n", at191, atExit);
    EXPECT_GE(at191, -35.0);
    EXPECT_LT(atExit, at191 - 3.0);
}

// The two word scenes, from the first word's slot to the end of the last one's.
struct WordScene {
    const char* name;
    int fromBar, toBar;
    long first = 0, end = 0;
};

std::vector<WordScene> wordScenes() {
    std::vector<WordScene> scenes = {{"gallery", partStart(Part::gallery), partEnd(Part::gallery)},
                                     {"tree", treeWordsBar, partEnd(Part::tree)}};
    for (WordScene& scene : scenes) {
        for (const WordSlot& slot : wordSlots()) {
            const long first = static_cast<long>(std::ceil(msToSample(slot.startMs)));
            if (first >= bar(scene.fromBar) && first < bar(scene.toBar)) {
                scene.first = scene.first ? scene.first : first;
                scene.end = first + std::lround(msToSample(slot.lengthMs));
            }
        }
    }
    return scenes;
}

// The band that carries the voice's fundamentals and first formants.
constexpr double voiceLowHz = 250.0, voiceHighHz = 2000.0;

// Speakers that sum both channels to one (phones, laptops, party systems) must not thin the voice out.
TEST(Soundtrack, TheVoiceSurvivesBeingFoldedToMono) {
    const DecodedAudio& audio = decodedTrack();
    for (const WordScene& scene : wordScenes()) {
        const double correlation =
            stereoBand(audio.left, audio.right, scene.first, scene.end, voiceLowHz, voiceHighHz)
                .correlation();
        std::printf("%s: L/R correlation %.2f at 250-2000 Hz\n", scene.name, correlation);
        EXPECT_GE(correlation, 0.5) << scene.name;
    }
    // Every 100 ms window of the track with anything in it.
    const long window = sampleRate / 10;
    int negative = 0, windows = 0;
    double lowest = 1.0, lowestAt = 0;
    for (long from = 0; from + window <= long(audio.left.size()); from += window) {
        if (rmsDb(audio.left, audio.right, from, from + window) < -50.0) {
            continue; // as quiet as the silence before a hit: nothing to fold
        }
        const StereoBand band =
            stereoBand(audio.left, audio.right, from, from + window, voiceLowHz, voiceHighHz);
        ++windows;
        negative += band.correlation() < 0;
        if (band.correlation() < lowest) {
            lowest = band.correlation();
            lowestAt = double(from) / sampleRate;
        }
    }
    std::printf("%d of %d windows of 100 ms negative; the lowest correlation %.2f at %.1f s\n", negative,
                windows, lowest, lowestAt);
    EXPECT_EQ(negative, 0);
    // Each word at the notes it is sung on, from its fundamental to its octave.
    double worst = 0;
    for (const WordSlot& slot : wordSlots()) {
        if (!isSung(slot)) {
            continue;
        }
        const long first = static_cast<long>(std::ceil(msToSample(slot.startMs)));
        const double hz = 440.0 * std::pow(2.0, (slot.note - 69) / 12.0);
        const double fold = stereoBand(audio.left, audio.right, first,
                                       first + std::lround(msToSample(slot.lengthMs)), 0.5 * hz, 2.0 * hz)
                                .monoFoldDb();
        worst = std::min(worst, fold);
        EXPECT_GE(fold, -1.5) << "the word at " << slot.startMs << " ms";
    }
    std::printf("the words folded to mono: %.1f dB at worst\n", worst);
}

// The silence before a hit is silence: the music, the voice and every tail of room and echo.
TEST(Soundtrack, EveryHitLandsOutOfSilence) {
    const DecodedAudio& audio = decodedTrack();
    const Score score = arrangePiece();
    ASSERT_FALSE(score.dropOuts.empty());
    for (const auto& [fromBar, toBar] : score.dropOuts) {
        // Less its last 5 ms: the codec spreads every attack a few milliseconds back in time, where the hit
        // that follows masks it.
        const double level = rmsDb(audio.left, audio.right, bar(fromBar), bar(toBar) - sampleRate / 200);
        std::printf("drop-out before bar %.2f: %.1f dBFS\n", toBar, level);
        EXPECT_LT(level, -50.0) << "the drop-out before bar " << toBar;
    }
}

TEST(Soundtrack, TheClimaxMoves) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    // Short-term loudness every 100 ms over the windows that lie within the climax.
    const std::vector<double> shortTerm = meter.shortTermSeries(bar(flockBar), bar(lastChordBar));
    const double lowest = *std::min_element(shortTerm.begin(), shortTerm.end());
    const double highest = *std::max_element(shortTerm.begin(), shortTerm.end());
    std::vector<double> intoTheHook;
    for (int b = hookReturnBar - 2; b <= hookReturnBar; ++b) {
        intoTheHook.push_back(meter.shortTerm(bar(b)));
    }
    const double crest = peakDb(audio.left, audio.right, bar(flockBar), bar(lastChordBar)) -
                         rmsDb(audio.left, audio.right, bar(flockBar), bar(lastChordBar));
    std::printf("bars %d-%d: short-term %.1f to %.1f LUFS (%.1f LU), at bars %d-%d %.1f %.1f %.1f; "
                "crest factor %.1f dB\n",
                flockBar, lastChordBar, lowest, highest, highest - lowest, hookReturnBar - 2, hookReturnBar,
                intoTheHook[0], intoTheHook[1], intoTheHook[2], crest);
    EXPECT_GE(highest - lowest, 3.0);
    // A build: rising bar by bar into the hook's return.
    for (std::size_t i = 1; i < intoTheHook.size(); ++i) {
        EXPECT_GT(intoTheHook[i], intoTheHook[i - 1]) << "bar " << hookReturnBar - 2 + int(i);
    }
    EXPECT_GE(crest, 11.0);
    // Peaks over loudness window by window: dense, not crushed.
    const std::vector<float> peaks = truePeakEnvelope(audio.left, audio.right);
    std::vector<double> psr;
    for (long end = bar(flockBar) + 3 * sampleRate; end <= bar(lastChordBar); end += sampleRate / 10) {
        const float peak = *std::max_element(peaks.begin() + end - 3 * sampleRate, peaks.begin() + end);
        psr.push_back(toDb(peak) - meter.shortTerm(end));
    }
    std::printf("bars %d-%d: peak to short-term loudness %.1f dB (median)\n", flockBar, lastChordBar,
                median(psr));
    EXPECT_GE(median(psr), 7.0);
}

// The climax is bigger than the first drop, and grows: its loudest bars stand over its quietest ones, the
// turn (where the flock wheels without its kick and builds back into the hook) aside.
TEST(Soundtrack, TheClimaxBuildsAboveTheFirstDrop) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    const std::vector<double> drop = barLoudnesses(meter, dropBar, dropEndBar),
                              climax = barLoudnesses(meter, flockBar - 2, showEndBar);
    printBars("climax", climax, flockBar - 2);
    const std::vector<double> flock(climax.begin() + 2, climax.begin() + 2 + (lastChordBar - flockBar));
    const double over = median(flock) - median(drop);
    std::vector<double> outsideTheTurn(flock.begin(), flock.begin() + (flockTurnBar - flockBar));
    outsideTheTurn.insert(outsideTheTurn.end(), flock.begin() + (hookReturnBar - flockBar), flock.end());
    std::sort(outsideTheTurn.begin(), outsideTheTurn.end());
    const double quietest =
        (outsideTheTurn[0] + outsideTheTurn[1] + outsideTheTurn[2] + outsideTheTurn[3]) / 4;
    const auto n = outsideTheTurn.size();
    const double loudest =
        (outsideTheTurn[n - 1] + outsideTheTurn[n - 2] + outsideTheTurn[n - 3] + outsideTheTurn[n - 4]) / 4;
    std::printf(
        "bars %d-%d over %d-%d: %+.1f LU (medians %.1f / %.1f LUFS); its loudest four bars %.1f LU over "
        "its quietest four outside the turn\n",
        flockBar, lastChordBar - 1, dropBar, dropEndBar - 1, over, median(flock), median(drop),
        loudest - quietest);
    EXPECT_GE(over, 2.5);
    EXPECT_GE(loudest - quietest, 1.5);
}

// The hook's register: its tune and the octave the flock doubles it in.
constexpr double hookLowHz = 500.0, hookHighHz = 2400.0;

TEST(Soundtrack, TheHookIsRecognisedWhereItReturns) {
    const DecodedAudio& audio = decodedTrack();
    auto chroma = [&](int b) { return beatChroma(audio.left, audio.right, b, hookLowHz, hookHighHz); };
    const std::vector<double> statements[] = {chroma(hookBar), chroma(hookAnswerBar)};
    auto likeness = [&](int b) {
        const std::vector<double> c = chroma(b);
        return std::max(barSimilarity(c, statements[0]), barSimilarity(c, statements[1]));
    };
    // The bars the score gives the hook (its statement and answer, its return over the flock).
    auto carriesIt = [](int b) {
        return (b >= hookBar && b < hookAnswerBar + 4) || (b >= hookReturnBar && b < hookReturnBar + 4);
    };
    double closestOther = -1;
    int closestBar = 0;
    for (int b = dropBar; b < lastChordBar; ++b) {
        if (!carriesIt(b) && likeness(b) > closestOther) {
            closestOther = likeness(b);
            closestBar = b;
        }
    }
    struct Return {
        const char* name;
        int bar;
    } returns[] = {{"over the flock", hookReturnBar}, {"at the end", lastChordBar + 1}};
    for (const Return& r : returns) {
        std::printf("the hook %s (bar %d): %.2f like its statement; the closest other bar %d: %.2f\n", r.name,
                    r.bar, likeness(r.bar), closestBar, closestOther);
        EXPECT_GT(likeness(r.bar), closestOther) << r.name;
    }
}

TEST(Soundtrack, TheGalleryMovesOn) {
    const DecodedAudio& audio = decodedTrack();
    // Its bars against the average bar of the whole piece, as for the piece's near-twins.
    const double share = nearTwinShare(barSpectra(audio.left, audio.right, calmBar, lastChordBar),
                                       galleryBar - calmBar, galleryEndBar - calmBar);
    std::printf("gallery: %.0f %% of its bars with a near-twin in it\n", 100 * share);
    EXPECT_LT(share, 0.30);
    // Nor does it go round in a circle: a bar against the bar four later, on the next pass through the
    // words, with every band of every beat weighed by how it moves over the whole piece.
    const double loop = laggedBarCorrelation(barSpectra(audio.left, audio.right, calmBar, lastChordBar + 1),
                                             galleryBar + 1 - calmBar, galleryEndBar - 4 - calmBar, 4);
    std::printf("gallery: bars %d-%d correlate %.2f with the bar four later\n", galleryBar + 1,
                galleryEndBar - 5, loop);
    EXPECT_LE(loop, 0.5);
}

// The walk sings rather than shouts: no bar jumps out of the ones beside it, and nothing in it is as loud as
// the first drop usually is.
TEST(Soundtrack, TheGalleryHoldsItsLevelFromBarToBar) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    const std::vector<double> levels = barLoudnesses(meter, galleryBar, galleryEndBar + 1);
    printBars("gallery", levels, galleryBar);
    // From the bar after the hit that opens the walk to its last bar.
    double widest = 0;
    int widestBar = 0;
    for (int b = galleryBar + 2; b < galleryEndBar; ++b) {
        const double step = std::fabs(levels[b - galleryBar] - levels[b - galleryBar - 1]);
        if (step > widest) {
            widest = step;
            widestBar = b;
        }
        EXPECT_LE(step, 2.5) << "from bar " << b - 1 << " to bar " << b;
    }
    const double loudest = meter.loudestMomentary(bar(galleryBar + 1), bar(galleryEndBar));
    const double drop = median(meter.shortTermSeries(bar(dropBar), bar(dropEndBar)));
    std::printf(
        "gallery: %.1f LU between neighbouring bars at most (into bar %d); its loudest moment %.1f LUFS, "
        "the first drop's median %.1f LUFS\n",
        widest, widestBar, loudest, drop);
    EXPECT_LE(loudest, drop);
}

// The words of a bar sung evenly, each drawn out over its note, and the room they leave filled by their
// own tails: the walk's loudness holds within each bar. Its first bar aside: the kick and impact that open
// the walk stand over the quiet bed that follows them, as a hit is meant to.
TEST(Soundtrack, TheGalleryNeverLurches) {
    const DecodedAudio& audio = decodedTrack();
    const LoudnessMeter meter(audio.left, audio.right);
    std::printf("gallery: momentary loudness swings %.1f LU within bar %d, its opening hit\n",
                meter.momentarySwing(bar(galleryBar) + sampleRate * 4 / 10, bar(galleryBar + 1)), galleryBar);
    double widest = 0;
    int widestBar = 0;
    for (int b = galleryBar + 1; b < galleryEndBar; ++b) {
        // The windows that lie within the bar.
        const double swing = meter.momentarySwing(bar(b) + sampleRate * 4 / 10, bar(b + 1));
        if (swing > widest) {
            widest = swing;
            widestBar = b;
        }
        EXPECT_LE(swing, 6.0) << "bar " << b;
    }
    std::printf("gallery: momentary loudness swings %.1f LU at most within a bar (bar %d)\n", widest,
                widestBar);
}

// The meter the figures above rely on, against signals whose figures are known.
TEST(Soundtrack, MeterReadsKnownSignalsRight) {
    struct Case {
        const char* name;
        double hz, amplitude, phase;
        double lufs, truePeakDb;
    };
    // A 1 kHz sine at -23 dBFS in both channels reads -23 LUFS; a quarter-rate sine sampled 45 degrees off
    // its crests shows samples 3 dB below its true peak.
    const Case cases[] = {
        {"reference sine", 1000.0, std::pow(10.0, -23.0 / 20.0), 0.0, -23.0, -23.0},
        {"intersample peak", sampleRate / 4.0, 0.5, M_PI / 4.0, NAN, 20.0 * std::log10(0.5)},
    };
    for (const Case& c : cases) {
        std::vector<float> x(20 * sampleRate);
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = static_cast<float>(c.amplitude * std::sin(2.0 * M_PI * c.hz * i / sampleRate + c.phase));
        }
        const LoudnessFigures f = measureLoudness(x, x);
        if (!std::isnan(c.lufs)) {
            EXPECT_NEAR(f.integratedLufs, c.lufs, 0.1) << c.name;
        }
        EXPECT_NEAR(f.truePeakDbtp, c.truePeakDb, 0.2) << c.name;
    }
}

// The measures behind the figures, against signals whose figures are known.
TEST(Soundtrack, MeasuresReadKnownSignalsRight) {
    auto sine = [](std::vector<float>& x, long from, long to, double hz, double db) {
        for (long i = from; i < to; ++i) {
            x[i] = static_cast<float>(std::pow(10.0, db / 20.0) * std::sin(2.0 * M_PI * hz * i / sampleRate));
        }
    };
    const long second = sampleRate;
    std::vector<float> x(40 * second, 0.0f);
    // Twenty seconds of a 5 kHz tone, then twenty of a 30 Hz tone 10 dB lower.
    sine(x, 0, 20 * second, 5000.0, -20.0);
    sine(x, 20 * second, 40 * second, 30.0, -30.0);
    const BandShares high = bandShares(x, x, 0, 20 * second),
                     low = bandShares(x, x, 20 * second, 40 * second);
    EXPECT_GT(high.above4k, 0.99);
    EXPECT_GT(low.below40, 0.99);

    // A 1 kHz tone that drops by 10 dB halfway: a range of 10 LU, each half loud as its level says.
    sine(x, 0, 20 * second, 1000.0, -20.0);
    sine(x, 20 * second, 40 * second, 1000.0, -30.0);
    const LoudnessMeter meter(x, x);
    EXPECT_NEAR(meter.range(0, 40 * second), 10.0, 0.5);
    EXPECT_NEAR(meter.integrated(0, 20 * second), -20.0, 0.2);
    EXPECT_NEAR(meter.momentary(30 * second), -30.0, 0.2);
    EXPECT_NEAR(meter.shortTerm(30 * second), -30.0, 0.2);

    // A burst of the tone out of silence: a strong onset where it starts, none half a second later.
    std::fill(x.begin(), x.end(), 0.0f);
    sine(x, 10 * second, 11 * second, 1000.0, -20.0);
    const OnsetStrength onsets(x, x);
    EXPECT_GT(onsets.at(10.0 * second), 100.0 * onsets.at(10.5 * second) + 1.0);

    // Bars that differ only in level are twins; a bar unlike any other is not.
    const std::vector<double> a = {0, 10, 3, 7}, b = {5, 15, 8, 12}, c = {9, 0, 8, 1};
    EXPECT_NEAR(barSimilarity(a, b), 1.0, 1e-9);
    EXPECT_LT(barSimilarity(a, c), 0.0);
}

} // namespace
} // namespace zorvik
