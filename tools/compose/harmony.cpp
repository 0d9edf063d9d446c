// SPDX-License-Identifier: MIT
#include "harmony.h"

#include "grid.h"

#include <cmath>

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

// Sections of the piece and the progression each cycles through.
struct Progression {
    int firstBar;
    int endBar;
    int barsPerChord;
    int length;
    ChordName chords[4];
};

constexpr Progression progressions[] = {
    {0, 8, 2, 4, {Dm, Bb, F, C}},    // intro under the title
    {8, 12, 1, 4, {Dm, Bb, F, C}},   // calm
    {12, 24, 1, 4, {Dm, Gm, Bb, A}}, // the shattering sphere
    {24, 32, 1, 4, {Dm, Bb, Gm, A}}, // swinging and stepping planes
    {32, 36, 1, 4, {F, C, Gm, A}},   // swinging again, turning towards the gallery
    // The gallery walk: its lines keep their tune, the chords under them change from pass to pass.
    {36, 40, 1, 4, {Bb, C, Dm, A}},
    {40, 44, 1, 4, {Gm, C, F, A}},
    {44, 48, 1, 4, {Dm, C, F, A}},
    {48, 52, 1, 4, {Gm, F, Dm, A}},
    {52, 56, 1, 4, {Bb, C, Dm, A}},
    {56, 64, 2, 4, {Dm, Bb, F, C}},   // the stem, first half
    {64, 72, 2, 4, {Gm, Bb, Gm, A}},  // the stem, second half
    {72, 88, 1, 4, {Bb, F, C, Dm}},   // the branching tree
    {88, 100, 1, 4, {Dm, Bb, F, C}},  // the flock
    {100, 104, 1, 4, {Gm, Bb, A, A}}, // the turn before the end
    {104, 200, 4, 1, {Dm}},           // the final chord and its tail
};

} // namespace

const Chord& chordAt(double bar) {
    const int b = static_cast<int>(std::floor(bar));
    for (const Progression& p : progressions) {
        if (b >= p.firstBar && b < p.endBar) {
            return chords[p.chords[((b - p.firstBar) / p.barsPerChord) % p.length]];
        }
    }
    return chords[Dm];
}

} // namespace zorvik
