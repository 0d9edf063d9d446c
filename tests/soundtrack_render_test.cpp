// SPDX-License-Identifier: MIT
#include "decoder.h"
#include "grid.h"
#include "piece.h"
#include "support/scratch_dir.h"
#include "words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// These run the composer itself: a minute of processor time together, so they run alone.

namespace zorvik {
namespace {

const std::string trackPath = std::string(ZORVIK_SOURCE_DIR) + "/assets/MUSIC.MP3";

int runCompose(const std::string& arguments) {
    const int status =
        std::system((std::string("'") + ZORVIK_COMPOSE + "' " + arguments + " >/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SoundtrackRender, ClickOnEveryBarLandsOnItsMillisecondAfterDecoding) {
    const testing::ScratchDir dir("zorvik-compose");
    ASSERT_EQ(runCompose("--click '" + dir.file("click.mp3") + "'"), 0);
    const DecodedAudio audio = decodeMp3(readFile(dir.file("click.mp3")));
    ASSERT_EQ(audio.frames, frameCount);
    const long tolerance = sampleRate / 1000; // 1 ms
    // Bar 0 starts before the file does (the codec's delay takes its first 25 ms).
    for (int bar = 1; bar <= lastBar; ++bar) {
        const double expected = bar * 1775.0 * sampleRate / 1000.0;
        long best = -1;
        double peak = 0;
        for (long i = long(expected) - 20 * tolerance; i <= long(expected) + 20 * tolerance; ++i) {
            const double v = std::fabs(audio.left[i]) + std::fabs(audio.right[i]);
            if (v > peak) {
                peak = v;
                best = i;
            }
        }
        EXPECT_GT(peak, 0.1) << "no click near bar " << bar;
        EXPECT_LE(std::fabs(best - expected), tolerance) << "bar " << bar << " clicks at sample " << best;
    }
}

// Slow: renders the whole piece again.
TEST(SoundtrackRender, RenderingAgainReproducesTheCommittedBytes) {
    const testing::ScratchDir dir("zorvik-compose");
    ASSERT_EQ(runCompose("'" + dir.file("music.mp3") + "'"), 0);
    EXPECT_TRUE(readFile(dir.file("music.mp3")) == readFile(trackPath))
        << "tools/compose no longer writes assets/MUSIC.MP3 as committed: rerun it and commit the result";
}

// The music and the voice rendered apart, as the composer does before it sums them: once for the tests
// below (the speech synthesizer starts once per process).
const Stems& pieceStems() {
    static const Stems stems = renderStems();
    return stems;
}

// Slow. Every word over the music under it, on the stems and with each passed through the master as it acts
// on their sum (the limiter and the knee lower the loud moments of the whole, and with them the words sung
// over them).
TEST(SoundtrackRender, EveryWordStandsOutOfTheMusicUnderIt) {
    const Stems& stems = pieceStems();
    const Stems mastered = masteredStems(stems);
    struct Scene {
        const char* name;
        int fromMs, toMs;
        double least = 1e9, leastMastered = 1e9;
    } scenes[] = {{"gallery", partStart(Part::gallery) * barMs, partEnd(Part::gallery) * barMs},
                  {"tree", treeWordsBar * barMs, partEnd(Part::tree) * barMs}};
    for (const WordSlot& slot : wordSlots()) {
        if (!isSung(slot)) {
            continue;
        }
        const long first = static_cast<long>(std::ceil(msToSample(slot.startMs)));
        const long end = first + std::lround(msToSample(slot.lengthMs));
        const double db = voiceOverMusicDb(stems, first, end),
                     dbMastered = voiceOverMusicDb(mastered, first, end);
        EXPECT_GE(db, 6.0) << "the word at " << slot.startMs << " ms";
        EXPECT_GE(dbMastered, 6.0) << "the word at " << slot.startMs << " ms, through the master";
        for (Scene& scene : scenes) {
            if (slot.startMs >= scene.fromMs && slot.startMs < scene.toMs) {
                scene.least = std::min(scene.least, db);
                scene.leastMastered = std::min(scene.leastMastered, dbMastered);
            }
        }
    }
    for (const Scene& scene : scenes) {
        std::printf(
            "%s: the voice at least %+.1f dB over the music at 1-4 kHz, %+.1f dB through the master\n",
            scene.name, scene.least, scene.leastMastered);
    }
}

TEST(SoundtrackRender, ComposeRefusesWhatItCannotDo) {
    const testing::ScratchDir dir("zorvik-compose");
    EXPECT_EQ(runCompose("--nonsense out.mp3 2>/dev/null"), 2);
    EXPECT_EQ(runCompose("2>/dev/null"), 2);
    EXPECT_EQ(runCompose("--click '" + dir.file("missing/dir/x.mp3") + "' 2>/dev/null"), 1);
}

} // namespace
} // namespace zorvik
