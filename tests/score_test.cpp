// SPDX-License-Identifier: MIT
#include "arrangement.h"
#include "part_bars.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

// The score follows the show's parts: laid out otherwise, the music before the change stays as it was, the
// music after it moves by as many bars, and a part the composer has no music for is marked all the same.

namespace zorvik {
namespace {

// A part the composer has never heard of.
constexpr Part interlude = static_cast<Part>(100);

struct Layout {
    const char* name;
    std::vector<ScenePart> parts;
    int sameBefore;              // the show's music before this bar stays where it was
    int movedFrom;               // and from this bar on it moves
    int shift;                   // by this many bars
    std::optional<Part> changed; // a part put in or shortened: none of its music reaches past its end
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

std::vector<ScenePart> showParts() {
    return {std::begin(sceneParts), std::end(sceneParts)};
}

std::vector<ScenePart> resized(std::vector<ScenePart> parts, Part part, int bars) {
    for (ScenePart& p : parts) {
        if (p.id == part) {
            p.bars = bars;
        }
    }
    return parts;
}

std::vector<ScenePart> withInterludeAfter(std::vector<ScenePart> parts, Part part) {
    for (auto p = parts.begin(); p != parts.end(); ++p) {
        if (p->id == part) {
            parts.insert(p + 1, {interlude, "Interlude", "interlude", 2});
            break;
        }
    }
    return parts;
}

const Layout layouts[] = {
    {"APartPutInBeforeTheStem", withInterludeAfter(showParts(), Part::gallery), partEnd(Part::gallery),
     partStart(Part::stem), 2, interlude},
    {"TheStemCutToSixBars", resized(showParts(), Part::stem, 6), partStart(Part::stem), partEnd(Part::stem),
     -10, Part::stem},
    {"TheFlockCutToTenBars", resized(showParts(), Part::flock, 10), partStart(Part::flock), showEndBar, -10,
     Part::flock},
    {"APartInTheStemsLastTwoBars", withInterludeAfter(resized(showParts(), Part::stem, 14), Part::stem),
     partStart(Part::stem), partEnd(Part::stem), 0, interlude},
};

class ScoreFollowsTheParts : public ::testing::TestWithParam<Layout> {};

std::vector<Note> notesFrom(const std::vector<Note>& notes, double from, double to) {
    std::vector<Note> within;
    for (const Note& n : notes) {
        if (n.start >= from && n.start < to) {
            within.push_back(n);
        }
    }
    return within;
}

void expectSameNotes(const std::vector<Note>& show, const std::vector<Note>& laid, double shift,
                     const char* instrumentAndWhere) {
    ASSERT_EQ(show.size(), laid.size()) << instrumentAndWhere;
    for (std::size_t i = 0; i < show.size(); ++i) {
        EXPECT_NEAR(laid[i].start, show[i].start + shift, 1e-9) << instrumentAndWhere << ", note " << i;
        EXPECT_EQ(laid[i].length, show[i].length) << instrumentAndWhere << ", note " << i;
        EXPECT_EQ(laid[i].pitch, show[i].pitch) << instrumentAndWhere << ", note " << i;
        EXPECT_EQ(laid[i].velocity, show[i].velocity) << instrumentAndWhere << ", note " << i;
    }
}

// The bars of the hits that land out of silence, from one bar to another.
std::vector<double> silencesEndingWithin(const Score& score, double from, double to) {
    std::vector<double> ends;
    for (const auto& [silentFrom, silentTo] : score.dropOuts) {
        if (silentTo >= from && silentTo < to) {
            ends.push_back(silentTo);
        }
    }
    return ends;
}

void expectSameSilences(const std::vector<double>& show, const std::vector<double>& laid, double shift,
                        const char* where) {
    ASSERT_EQ(show.size(), laid.size()) << where;
    for (std::size_t i = 0; i < show.size(); ++i) {
        EXPECT_NEAR(laid[i], show[i] + shift, 1e-9) << where << ", silence " << i;
    }
}

TEST_P(ScoreFollowsTheParts, MovesTheMusicAfterTheChangeAndKeepsItInItsParts) {
    const Layout& layout = GetParam();
    static const Score show = arrangePiece();
    const PartBars parts(layout.parts);
    const Score laid = arrangePiece(parts);
    for (int i = 0; i < instrumentCount; ++i) {
        const std::string which = "instrument " + std::to_string(i);
        expectSameNotes(notesFrom(show.byInstrument[i], -1, layout.sameBefore),
                        notesFrom(laid.byInstrument[i], -1, layout.sameBefore), 0,
                        (which + ", before").c_str());
        expectSameNotes(notesFrom(show.byInstrument[i], layout.movedFrom, 1e9),
                        notesFrom(laid.byInstrument[i], layout.movedFrom + layout.shift, 1e9), layout.shift,
                        (which + ", after").c_str());
    }
    expectSameSilences(silencesEndingWithin(show, -1, layout.sameBefore),
                       silencesEndingWithin(laid, -1, layout.sameBefore), 0, "silences before");
    expectSameSilences(silencesEndingWithin(show, layout.movedFrom, 1e9),
                       silencesEndingWithin(laid, layout.movedFrom + layout.shift, 1e9), layout.shift,
                       "silences after");
    const int from = parts.start(*layout.changed), to = parts.end(*layout.changed);
    for (int i = 0; i < instrumentCount; ++i) {
        for (const Note& n : notesFrom(laid.byInstrument[i], from, to)) {
            EXPECT_LE(n.start + n.length, to + 1e-9) << "instrument " << i << " at bar " << n.start;
        }
    }
    if (layout.changed == interlude) {
        // Marked as a new scene is: out of a moment's silence, a kick on its downbeat.
        EXPECT_FALSE(notesFrom(laid.notes(Instrument::Kick), from, from + 1e-9).empty());
        EXPECT_FALSE(notesFrom(laid.notes(Instrument::Crash), from, from + 1e-9).empty());
        EXPECT_EQ(silencesEndingWithin(laid, from, from + 1e-9).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScoreFollowsTheParts, ::testing::ValuesIn(layouts), testing::ByName());

TEST(Score, RefusesPartsItCannotLayOut) {
    std::vector<ScenePart> twice = showParts();
    twice.push_back(twice.front());
    EXPECT_THROW(PartBars{twice}, std::invalid_argument);
    std::vector<ScenePart> empty = showParts();
    empty[3].bars = 0;
    EXPECT_THROW(PartBars{empty}, std::invalid_argument);
}

} // namespace
} // namespace zorvik
