// SPDX-License-Identifier: MIT
#include "harmony.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zorvik {

namespace {

enum ChordName { Dm, Bb, F, C, Gm, A };

// D minor and its neighbours; the sevenths and ninths keep the pads from sounding bare.
constexpr Chord chords[] = {
    {38, {62, 65, 69, 72}, {62, 65, 69, 74}}, // Dm7
    {34, {58, 62, 65, 69}, {58, 62, 65, 70}}, // Bbmaj7
    {41, {60, 64, 65, 69}, {60, 65, 69, 72}}, // Fmaj7
    {36, {60, 64, 67, 74}, {60, 64, 67, 72}}, // Cadd9
    {43, {58, 62, 65, 67}, {55, 58, 62, 67}}, // Gm7
    {33, {57, 61, 64, 67}, {57, 61, 64, 69}}, // A7
};

// A bar within a part: so many bars after its start, or before its end.
struct Within {
    int bars;
    bool fromEnd;
};
constexpr Within head(int bars) {
    return {bars, false};
}
constexpr Within tail(int bars) {
    return {bars, true};
}

// Chords cycled through within a part.
struct Cycle {
    Within from, to;
    int barsPerChord;
    int length;
    ChordName chords[4];
};
struct Progression {
    Part part;
    Cycle cycle;
};

constexpr Progression progressions[] = {
    {Part::title, {head(0), tail(0), 2, 4, {Dm, Bb, F, C}}},        // intro under the title
    {Part::litSphere, {head(0), tail(0), 1, 4, {Dm, Bb, F, C}}},    // calm
    {Part::shards, {head(0), tail(0), 1, 4, {Dm, Gm, Bb, A}}},      // the shattering sphere
    {Part::firstPlane, {head(0), tail(0), 1, 4, {Dm, Bb, Gm, A}}},  // swinging
    {Part::secondPlane, {head(0), tail(0), 1, 4, {Dm, Bb, Gm, A}}}, // and stepping planes
    {Part::thirdPlane,
     {head(0), tail(0), 1, 4, {F, C, Gm, A}}}, // swinging again, turning towards the gallery
    // The gallery walk: its lines keep their tune, the chords under them change from pass to pass; the last
    // pass leads into the stem.
    {Part::gallery, {head(0), head(4), 1, 4, {Bb, C, Dm, A}}},
    {Part::gallery, {head(4), head(8), 1, 4, {Gm, C, F, A}}},
    {Part::gallery, {head(8), head(12), 1, 4, {Dm, C, F, A}}},
    {Part::gallery, {head(12), head(16), 1, 4, {Gm, F, Dm, A}}},
    {Part::gallery, {tail(4), tail(0), 1, 4, {Bb, C, Dm, A}}},
    {Part::stem, {head(0), tail(8), 2, 4, {Dm, Bb, F, C}}},                  // the stem, first half
    {Part::stem, {tail(8), tail(0), 2, 4, {Gm, Bb, Gm, A}}},                 // the stem, second half
    {Part::tree, {head(0), tail(0), 1, 4, {Bb, F, C, Dm}}},                  // the branching tree
    {Part::flock, {head(0), tail(lastChordBars + 4), 1, 4, {Dm, Bb, F, C}}}, // the flock
    {Part::flock,
     {tail(lastChordBars + 4), tail(lastChordBars), 1, 4, {Gm, Bb, A, A}}}, // the turn before the end
    {Part::flock, {tail(lastChordBars), tail(0), 4, 1, {Dm}}}, // the final chord; its tail rings on the tonic
};

// A part the piece has no progression for holds the tonic and turns to the dominant in its last bar, into
// whatever comes next.
constexpr Cycle held[] = {
    {head(0), tail(1), 1, 1, {Dm}},
    {tail(1), tail(0), 1, 1, {A}},
};

} // namespace

Harmony::Harmony(const PartBars& parts) {
    for (std::size_t i = 0; i < parts.parts().size(); ++i) {
        const int start = parts.startAt(i), end = parts.endAt(i);
        const auto bar = [&](Within w) {
            return std::clamp(w.fromEnd ? end - w.bars : start + w.bars, start, end);
        };
        const auto add = [&](const Cycle& p) {
            Span span{bar(p.from), bar(p.to), p.barsPerChord, {}};
            for (int c = 0; c < p.length; ++c) {
                span.chords.push_back(&chords[p.chords[c]]);
            }
            spans.push_back(span);
        };
        bool found = false;
        for (const Progression& p : progressions) {
            if (p.part == parts.parts()[i].id) {
                add(p.cycle);
                found = true;
            }
        }
        if (!found) {
            for (const Cycle& c : held) {
                add(c);
            }
        }
    }
}

const Chord& Harmony::at(double bar) const {
    const int b = static_cast<int>(std::floor(bar));
    for (const Span& s : spans) {
        if (b >= s.firstBar && b < s.endBar) {
            return *s.chords[((b - s.firstBar) / s.barsPerChord) % s.chords.size()];
        }
    }
    return chords[Dm];
}

} // namespace zorvik
