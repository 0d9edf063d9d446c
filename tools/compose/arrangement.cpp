// SPDX-License-Identifier: MIT
#include "arrangement.h"

#include "cues.h"
#include "grid.h"
#include "harmony.h"

#include "core/bars.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace zorvik {

// The piece's grid keeps its own name for the bar, unqualified in every voice; it is the show's bar.
static_assert(barMs == bar, "the music's bar is the show's bar");

namespace {

using I = Instrument;

// Pattern letters: 'X' accent, 'x' strong, 'o' normal, 'g' ghost, '.' rest.
double letterVelocity(char c) {
    switch (c) {
    case 'X':
        return 1.0;
    case 'x':
        return 0.8;
    case 'o':
        return 0.55;
    case 'g':
        return 0.3;
    default:
        return 0.0;
    }
}

// A rhythm repeated from one bar to another, perBar steps to the bar; every position comes from its step
// index, so the pattern never drifts off the grid.
void rhythm(Score& s, I inst, double from, double to, const char* steps, int perBar, double velocity,
            int variant = 0, double pitch = 60.0) {
    const long n = static_cast<long>(std::strlen(steps));
    const long first = std::lround(from * perBar), last = std::lround(to * perBar);
    for (long k = first; k < last; ++k) {
        const double v = letterVelocity(steps[(k - first) % n]);
        if (v > 0) {
            s.add(inst, {double(k) / perBar, 0.5 / perBar, pitch, v * velocity, variant});
        }
    }
}

// Bass letters: 'r' the chord's root, 'o' its octave, 'f' its fifth, '.' rest. Each note lasts gate steps.
void bassLine(Score& s, double from, double to, const char* steps, int perBar, double velocity, double gate,
              int variant = 0) {
    const long n = static_cast<long>(std::strlen(steps));
    const long first = std::lround(from * perBar), last = std::lround(to * perBar);
    for (long k = first; k < last; ++k) {
        const char c = steps[(k - first) % n];
        if (c == '.') {
            continue;
        }
        const double at = double(k) / perBar;
        const int interval = c == 'o' ? 12 : (c == 'f' ? 7 : 0);
        s.add(I::Bass, {at, gate / perBar, double(chordAt(at).bass + interval), velocity, variant});
    }
}

// Chords held for as long as the harmony stays on them.
void chords(Score& s, I inst, int from, int to, double velocity, int variant = 0, int transpose = 0) {
    int bar = from;
    while (bar < to) {
        const Chord& chord = chordAt(bar);
        int end = bar + 1;
        while (end < to && &chordAt(end) == &chord) {
            ++end;
        }
        for (int p : chord.pad) {
            s.add(inst, {double(bar), double(end - bar), double(p + transpose), velocity, variant});
        }
        bar = end;
    }
}

// Digits pick the chord's arpeggio tones, 4 to 7 the same an octave up; '.' rests.
void arpeggio(Score& s, I inst, double from, double to, const char* steps, int perBar, double velocity,
              int transpose = 0, double gate = 0.8) {
    const long n = static_cast<long>(std::strlen(steps));
    const long first = std::lround(from * perBar), last = std::lround(to * perBar);
    for (long k = first; k < last; ++k) {
        const char c = steps[(k - first) % n];
        if (c < '0' || c > '7') {
            continue;
        }
        const double at = double(k) / perBar;
        const int tone = c - '0';
        const double pitch = chordAt(at).arp[tone % 4] + 12 * (tone / 4) + transpose;
        s.add(inst, {at, gate / perBar, pitch, velocity, static_cast<int>(k % 5)});
    }
}

// A melody written in sixteenths from the start of its phrase.
struct MelodyNote {
    int step;
    int length;
    int pitch;
};

template <std::size_t N>
void melody(Score& s, I inst, double at, const MelodyNote (&notes)[N], double velocity, int transpose = 0) {
    for (const MelodyNote& m : notes) {
        s.add(inst, {at + m.step / 16.0, m.length / 16.0 * 0.92, double(m.pitch + transpose), velocity});
    }
}

// A strong hit: kick, crash, clap, the sub drop, the chord stabbed, and noise falling away over the next
// bar. The mix falls silent for the sixteenth before it, so that it lands out of nothing.
void hit(Score& s, double bar, double strength, double silence = 1.0 / 16.0) {
    s.add(I::Kick, {bar, 0.1, 0, strength});
    s.add(I::Crash, {bar, 0.1, 0, 0.9 * strength});
    s.add(I::Clap, {bar, 0.1, 0, 0.8 * strength});
    s.add(I::Impact, {bar, 0.1, 0, strength});
    for (int p : chordAt(bar).pad) {
        s.add(I::Stab, {bar, 0.2, double(p), 0.8 * strength});
    }
    s.add(I::Fall, {bar, 1.0, 0, 0.5 * strength});
    if (silence > 0) {
        s.dropOuts.emplace_back(bar - silence, bar);
    }
}

// Into a downbeat: the riser over the last bars, a reversed cymbal over the last half bar, and a snare roll
// over the last bar that doubles its speed halfway.
void buildUp(Score& s, double downbeat, int bars, double strength) {
    s.add(I::Riser, {downbeat - bars, double(bars), 50, 0.7 * strength, 0});
    s.add(I::Riser, {downbeat - 0.5, 0.5, 0, 0.6 * strength, 1});
    for (int k = 0; k < 4; ++k) {
        s.add(I::Snare, {downbeat - 1 + k / 8.0, 0.05, 0, strength * (0.35 + 0.05 * k)});
    }
    for (int k = 0; k < 8; ++k) {
        s.add(I::Snare, {downbeat - 0.5 + k / 16.0, 0.05, 0, strength * (0.55 + 0.05 * k)});
    }
}

// The end of a phrase: toms down the kit over the last half bar, and the kick and clap leave a gap for them.
void fill(Score& s, double downbeat, double velocity) {
    const double toms[] = {50, 47, 45, 43, 40, 38};
    for (int k = 0; k < 6; ++k) {
        s.add(I::Tom, {downbeat - 0.375 + k / 16.0, 0.1, toms[k], velocity * (0.7 + 0.06 * k)});
    }
    s.add(I::Snare, {downbeat - 0.5, 0.05, 0, 0.8 * velocity});
}

// A gentle mark on a change of picture: a bell on the chord's root and fifth.
void chime(Score& s, double bar, double velocity) {
    const Chord& c = chordAt(bar);
    s.add(I::Bell, {bar, 0.5, double(c.arp[0] + 12), velocity});
    s.add(I::Bell, {bar + 3.0 / 16.0, 0.5, double(c.arp[2] + 12), 0.7 * velocity});
}

// Drum patterns, sixteen steps to the bar unless noted.
constexpr const char* fourOnFloor = "x...x...x...x...";
constexpr const char* fourOnFloorPush = "x...x...x...x.o.";
constexpr const char* halfTime = "x.........o.....";
constexpr const char* backbeat = "....x.......x...";
constexpr const char* halfBackbeat = "........x.......";
constexpr const char* offbeatHats = "..x...x...x...x.";
constexpr const char* sixteenthHats = "ggoggxggggoggxgg";
constexpr const char* shaker = "ogxgogxgogxgogxg";
constexpr const char* tripletShaker = "xgoxgoxgoxgo"; // twelve to the bar

// The hook: four bars of it, heard first when the sphere breaks and again, lifted, over the flock.
constexpr MelodyNote hook[] = {
    {0, 4, 74},  {4, 4, 77},  {8, 6, 81},  {14, 2, 79}, {16, 6, 79}, {22, 2, 77}, {24, 8, 74},
    {32, 4, 77}, {36, 4, 74}, {40, 4, 77}, {44, 4, 82}, {48, 8, 81}, {56, 4, 79}, {60, 4, 76},
};
// Its first bar, for where the piece recalls it.
constexpr MelodyNote hookHead[] = {{0, 4, 74}, {4, 4, 77}, {8, 6, 81}, {14, 2, 79}};
// Its answer in the shatter section: the same head, a new close.
constexpr MelodyNote hookAnswer[] = {
    {0, 4, 74},  {4, 4, 77},  {8, 6, 81},  {14, 2, 79}, {16, 6, 79}, {22, 2, 77}, {24, 8, 74},
    {32, 4, 77}, {36, 4, 74}, {40, 4, 77}, {44, 4, 82}, {48, 4, 81}, {52, 4, 76}, {56, 8, 73},
};
constexpr MelodyNote swingTheme[] = {
    {0, 6, 72},  {6, 6, 77},  {12, 4, 81}, {16, 12, 79}, {28, 4, 76},
    {32, 6, 74}, {38, 6, 79}, {44, 4, 82}, {48, 16, 81},
};
constexpr MelodyNote treeTheme[] = {
    {0, 8, 77}, {8, 8, 74}, {16, 8, 72}, {24, 8, 69}, {32, 8, 67}, {40, 8, 76}, {48, 16, 74},
};
constexpr MelodyNote flockTheme[] = {
    {0, 6, 69},  {6, 4, 74},   {10, 2, 76},  {12, 4, 77},  {16, 6, 77},  {22, 2, 76},  {24, 8, 74},
    {32, 6, 72}, {38, 4, 69},  {42, 2, 72},  {44, 4, 77},  {48, 12, 76}, {60, 2, 74},  {62, 2, 72},
    {64, 6, 69}, {70, 4, 74},  {74, 2, 76},  {76, 4, 77},  {80, 6, 79},  {86, 2, 77},  {88, 8, 74},
    {96, 6, 72}, {102, 4, 69}, {106, 2, 72}, {108, 4, 81}, {112, 8, 79}, {120, 8, 76},
};
constexpr MelodyNote turnTheme[] = {
    {0, 6, 79}, {6, 6, 82}, {12, 4, 86}, {16, 8, 86}, {24, 8, 81}, {32, 12, 81}, {44, 4, 79}, {48, 16, 85},
};
// The strings answer the voice at the end of every gallery bar.
constexpr MelodyNote galleryAnswers[] = {
    {12, 2, 81}, {14, 2, 77}, {28, 2, 79}, {30, 2, 76}, {44, 2, 81}, {46, 2, 86}, {60, 2, 76}, {62, 2, 73},
};

void intro(Score& s) {
    // A swell out of silence: soft pads under a closed filter that opens over the eight bars.
    chords(s, I::Pad, 0, 8, 0.6, 1);
    chime(s, 2, 0.5);
    chime(s, 4, 0.65);
    arpeggio(s, I::Pluck, 4, 8, "0.2.4.2.1.3.5.3.", 16, 0.45);
    for (int bar = 4; bar < 8; bar += 2) {
        s.add(I::Bass, {double(bar), 2.0, double(chordAt(bar).bass), 0.45, 1});
    }
    // The hook's head, far away, before anything else has a tune.
    s.add(I::Bell, {6, 0.25, 74, 0.3});
    s.add(I::Bell, {6.25, 0.25, 77, 0.3});
    s.add(I::Bell, {6.5, 0.5, 81, 0.35});
    rhythm(s, I::Hat, 6, 8, "....o.......o.go", 16, 0.35, 2);
    s.add(I::Riser, {6, 2, 50, 0.35, 0});
    s.add(I::Riser, {7.5, 0.5, 0, 0.5, 1});
}

void calm(Score& s) {
    s.add(I::Crash, {8, 0.1, 0, 0.6});
    s.add(I::Kick, {8, 0.1, 0, 0.6});
    s.dropOuts.emplace_back(8 - 1.0 / 16.0, 8);
    chime(s, 8, 0.55);
    chime(s, 10, 0.5);
    chords(s, I::Pad, 8, 12, 0.65, 1);
    chords(s, I::Piano, 8, 12, 0.4, 0, 12);
    arpeggio(s, I::Pluck, 8, 12, "0.2.4.2.1.3.5.3.", 16, 0.55);
    for (int bar = 8; bar < 12; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(chordAt(bar).bass), 0.5, 1});
    }
    rhythm(s, I::Hat, 9, 10, offbeatHats, 16, 0.4);
    rhythm(s, I::Hat, 10, 12, shaker, 16, 0.5, 2);
    rhythm(s, I::Hat, 11, 12, sixteenthHats, 16, 0.5);
    rhythm(s, I::Kick, 10, 11, "x.......x.......", 16, 0.6);
    buildUp(s, 12, 2, 0.9);
}

void shatter(Score& s) {
    for (int bar : shatterCueBars) {
        if (bar < 24) {
            hit(s, bar, 1.0);
        }
    }
    chords(s, I::Pad, 12, 24, 0.75);
    // Grooves around the hits: out, back, a bar of rest, out, back, in, back.
    struct Span {
        int from, to;
    };
    for (Span span : {Span{12, 15}, Span{16, 24}}) {
        rhythm(s, I::Kick, span.from, span.to, fourOnFloor, 16, 1.0);
        rhythm(s, I::Clap, span.from, span.to, backbeat, 16, 0.8);
        rhythm(s, I::Hat, span.from, span.to, sixteenthHats, 16, 0.7);
        rhythm(s, I::Hat, span.from, span.to, offbeatHats, 16, 0.35, 1);
        bassLine(s, span.from, span.to, ".roo.rro.roo.rro", 16, 0.85, 0.8);
    }
    // The arpeggio changes shape with every break of the sphere.
    arpeggio(s, I::Pluck, 12, 15, "0242135302465421", 16, 0.6);
    arpeggio(s, I::Pluck, 16, 20, "0246024613571357", 16, 0.6);
    arpeggio(s, I::Pluck, 20, 24, "7531642075316420", 16, 0.65);
    // The bar of rest after the hit on 15 holds its breath until 16.
    arpeggio(s, I::Pluck, 15, 16, "0.2.4.6.", 8, 0.4);
    s.add(I::Riser, {15.5, 0.5, 0, 0.7, 1});
    fill(s, 22, 0.8);
    melody(s, I::Lead, 16, hook, 0.8);
    melody(s, I::Lead, 20, hookAnswer, 0.8);
    buildUp(s, 24, 1, 1.0);
}

void planes(Score& s) {
    hit(s, 24, 1.0);
    chords(s, I::Pad, 24, 36, 0.7);
    // Swinging: half time with triplets, the arpeggio rocking up and down like a pendulum.
    for (int from : {24, 32}) {
        rhythm(s, I::Kick, from, from + 4, halfTime, 16, 1.0);
        rhythm(s, I::Snare, from, from + 4, halfBackbeat, 16, 0.85);
        rhythm(s, I::Hat, from, from + 4, tripletShaker, 12, 0.6, 2);
        arpeggio(s, I::Pluck, from, from + 4, from == 24 ? "012345654321" : "456765432123", 12, 0.55);
        for (int bar = from; bar < from + 4; ++bar) {
            s.add(I::Bass, {double(bar), 0.9, double(chordAt(bar).bass), 0.8, 1});
        }
    }
    hit(s, 32, 0.8, 1.0 / 32.0);
    // Stepping: every downbeat a heavy step, every eighth of the bar a pulse of the chord.
    for (int bar = 28; bar < 32; ++bar) {
        s.add(I::Impact, {double(bar), 0.1, 0, 0.55});
        s.add(I::Tom, {double(bar), 0.1, 38, 0.9});
        s.add(I::Crash, {double(bar), 0.1, 0, 0.4});
    }
    s.dropOuts.emplace_back(28 - 1.0 / 32.0, 28);
    rhythm(s, I::Kick, 28, 32, fourOnFloor, 16, 1.0);
    rhythm(s, I::Clap, 28, 32, backbeat, 16, 0.7);
    rhythm(s, I::Hat, 28, 32, offbeatHats, 16, 0.7);
    rhythm(s, I::Hat, 30, 32, sixteenthHats, 16, 0.5);
    for (int k = 28 * 8; k < 32 * 8; ++k) {
        const double at = k / 8.0;
        const double v = k % 8 == 0 ? 0.75 : (k % 2 == 0 ? 0.5 : 0.4);
        for (int p : chordAt(at).pad) {
            s.add(I::Stab, {at, 0.06, double(p), v});
        }
    }
    bassLine(s, 28, 32, "r.r.r.r.r.r.o.r.", 16, 0.85, 1.5);
    fill(s, 32, 0.7);
    melody(s, I::Lead, 32, swingTheme, 0.75);
    buildUp(s, 36, 2, 0.8);
}

void gallery(Score& s) {
    // Quiet and sparse under the words: a soft pad, strings that answer, a light kit. The walk goes through
    // its four lines five times, and no pass sounds like the one before: the first, third and fifth are
    // dark, under the low voice (the pad closed, the bass and the kick, the piano or a pluck in eighths),
    // the second and fourth bright, under the high voice (the pad open, a shaker or hats and a rim shot, a
    // bell on two and four, no bass). The chords under the lines change from pass to pass as well.
    // No crash: its ring would fill the first bar of words and leave the rest of it quiet.
    s.add(I::Kick, {36, 0.1, 0, 0.8});
    s.add(I::Impact, {36, 0.1, 0, 0.3});
    s.dropOuts.emplace_back(36 - 1.0 / 32.0, 36);
    chords(s, I::Pad, 36, 56, 0.5, 1);
    for (int bar = 36; bar < 56; ++bar) {
        const int pass = (bar - 36) / 4;
        const Chord& chord = chordAt(bar);
        if (pass == 0 || pass == 4) {
            // The piano comps on beat one and the "and" of two.
            for (int p : chord.pad) {
                s.add(I::Piano, {bar + 0.0, 0.3, double(p), 0.5});
                s.add(I::Piano, {bar + 6 / 16.0, 0.25, double(p), 0.35});
            }
        } else if (pass == 1 || pass == 3) {
            // The bell on two and four, climbing the chord.
            for (int beat : {1, 3}) {
                s.add(I::Bell,
                      {bar + beat / 4.0, 0.4, double(chord.arp[beat / 2 + (pass == 3 ? 2 : 1)] + 12), 0.35});
            }
        }
    }
    arpeggio(s, I::Pluck, 44, 48, "01213121", 8, 0.55);
    const int answerLift[] = {0, 12, -5, 7, 12};
    for (int phrase = 36; phrase < 56; phrase += 4) {
        melody(s, I::String, phrase, galleryAnswers, 0.9, answerLift[(phrase - 36) / 4]);
    }
    // The kit changes with every pass: the kick and the bass carry the dark ones, the shaker, the hats and
    // a rim shot the bright ones, and the fifth fills in towards the stem.
    rhythm(s, I::Kick, 36, 40, "x...............", 16, 0.6);
    rhythm(s, I::Kick, 40, 44, "x...............", 16, 0.45);
    rhythm(s, I::Kick, 44, 48, "x.........x.....", 16, 0.6);
    rhythm(s, I::Kick, 48, 52, "x.......x.......", 16, 0.45);
    rhythm(s, I::Kick, 52, 56, "x.......x.....o.", 16, 0.6);
    rhythm(s, I::Snare, 40, 44, "....x.......x...", 16, 0.5, 1);
    rhythm(s, I::Snare, 48, 52, "....x.......x..g", 16, 0.5, 1);
    rhythm(s, I::Hat, 40, 44, shaker, 16, 0.45, 2);
    rhythm(s, I::Hat, 48, 52, sixteenthHats, 16, 0.35);
    rhythm(s, I::Hat, 48, 52, offbeatHats, 16, 0.3, 1);
    rhythm(s, I::Hat, 54, 56, offbeatHats, 16, 0.3);
    bassLine(s, 36, 40, "r.......r.......", 16, 0.55, 6.0);
    bassLine(s, 44, 48, "r.......r.....r.", 16, 0.55, 5.0);
    bassLine(s, 52, 56, "r..r..r.r..r..o.", 16, 0.55, 1.6);
    rhythm(s, I::Clap, 52, 56, backbeat, 16, 0.45);
    buildUp(s, 56, 2, 0.9);
}

void stem(Score& s) {
    hit(s, 56, 0.9);
    chords(s, I::Pad, 56, 72, 0.6, 1);
    rhythm(s, I::Kick, 56, 64, "x.......x.......", 16, 0.9);
    rhythm(s, I::Kick, 64, 72, fourOnFloor, 16, 1.0);
    rhythm(s, I::Hat, 56, 72, offbeatHats, 16, 0.6);
    rhythm(s, I::Hat, 64, 72, sixteenthHats, 16, 0.45);
    rhythm(s, I::Clap, 64, 72, backbeat, 16, 0.7);
    bassLine(s, 56, 64, "r.......r.......", 16, 0.75, 3.0);
    bassLine(s, 64, 72, "..r...r...r...o.", 16, 0.85, 1.5);
    // One pluck per growth step, climbing the chord as the stem climbs; the step lengths are the stem's own,
    // so the long steps ring and the three short ones after them sound as a pickup.
    double halfBars = 0;
    for (int step = 1; step < stepCount; ++step) {
        const double at = 56 + halfBars / 2.0;
        const double factor = stepFactors[step];
        const int tone = (step - 1) % 8;
        const double pitch = chordAt(at).arp[tone % 4] + 12 * (tone / 4) + 12;
        s.add(I::String, {at, factor / 2.0, pitch, factor < 1.0 ? 1.0 : 0.9});
        if (factor > 1.0) {
            // The long step swells with a lead note held over it.
            s.add(I::Lead, {at, factor / 2.0 * 0.95, pitch, 0.6});
            s.add(I::Crash, {at, 0.1, 0, 0.5});
        } else if (factor < 1.0) {
            s.add(I::Tom, {at, 0.1, 52.0 - 3.0 * (step % 4), 0.75});
            for (int p : chordAt(at).pad) {
                s.add(I::Stab, {at, 0.06, double(p), 0.55});
            }
        }
        halfBars += factor;
    }
    fill(s, 64, 0.7);
    buildUp(s, 72, 2, 1.0);
}

void tree(Score& s) {
    hit(s, 72, 0.9);
    chords(s, I::Pad, 72, 80, 0.75);
    // The groove first, with the tree's own tune; then eight bars of breakdown under the words.
    arpeggio(s, I::Pluck, 72, 80, "0242135302465421", 16, 0.5);
    melody(s, I::Lead, 72, treeTheme, 0.65);
    melody(s, I::Bell, 76, treeTheme, 0.45, 12);
    rhythm(s, I::Kick, 72, 80, fourOnFloor, 16, 0.95);
    rhythm(s, I::Hat, 72, 80, offbeatHats, 16, 0.55);
    rhythm(s, I::Hat, 76, 80, shaker, 16, 0.4, 2);
    rhythm(s, I::Clap, 72, 80, backbeat, 16, 0.6);
    bassLine(s, 72, 80, ".roo.rro.roo.rro", 16, 0.75, 0.8);
    fill(s, 76, 0.6);
    // The breakdown: a held pad, a bell now and then, the bass on the root, no drums until the roll.
    s.add(I::Crash, {80, 0.1, 0, 0.7});
    s.add(I::Impact, {80, 0.1, 0, 0.5});
    s.dropOuts.emplace_back(80 - 1.0 / 16.0, 80);
    chime(s, 80, 0.5);
    chords(s, I::Pad, 80, 88, 0.55, 1);
    for (int bar = 80; bar < 88; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(chordAt(bar).bass), 0.45, 1});
    }
    for (int bar = 81; bar < 86; bar += 2) {
        s.add(I::Bell, {bar + 0.5, 0.5, double(chordAt(bar).arp[3] + 12), 0.3});
    }
    rhythm(s, I::Hat, 84, 88, "....o.......o...", 16, 0.3, 2);
    buildUp(s, 88, 2, 1.0);
}

void flock(Score& s) {
    hit(s, 88, 1.0);
    chords(s, I::Pad, 88, 104, 0.65);
    // The flock wheels: four bars at full tilt, two without kick and bass in which it turns, two that
    // build back into the hook's return, and the hook over everything to the end.
    for (auto [from, to] : {std::pair{88, 92}, std::pair{94, 104}}) {
        // The groove's kick a step below the hits, so that they stand over it and the climax keeps its crest.
        rhythm(s, I::Kick, from, to, from == 94 ? fourOnFloor : fourOnFloorPush, 16, 0.66);
        rhythm(s, I::Hat, from, to, sixteenthHats, 16, 0.75);
    }
    rhythm(s, I::Clap, 88, 92, backbeat, 16, 0.85);
    rhythm(s, I::Clap, 94, 104, backbeat, 16, 0.85);
    rhythm(s, I::Hat, 88, 104, offbeatHats, 16, 0.6, 1);
    // The bass lighter than in the grooves before: the kick's peaks stand out of it.
    bassLine(s, 88, 92, ".roo.ror.roo.rof", 16, 0.53, 0.8);
    bassLine(s, 94, 96, "r...r...r...r.r.", 16, 0.5, 0.8);
    bassLine(s, 96, 104, "rroo.rorfroo.rof", 16, 0.53, 0.7);
    arpeggio(s, I::Pluck, 88, 96, "0242135302465421", 16, 0.6, 12);
    arpeggio(s, I::Pluck, 96, 104, "4657465713570246", 16, 0.65, 12);
    melody(s, I::Lead, 88, flockTheme, 0.85);
    // The hook comes back as it was first heard, doubled an octave above and on the bell.
    melody(s, I::Lead, 96, hook, 0.85);
    melody(s, I::Lead, 96, hook, 0.5, 12);
    melody(s, I::Bell, 96, hook, 0.4, 12);
    hit(s, 96, 0.8);
    s.add(I::Crash, {92, 0.1, 0, 0.6});
    s.add(I::Crash, {100, 0.1, 0, 0.9});
    melody(s, I::Lead, 100, turnTheme, 0.8, -12);
    // The last four bars the fullest: a soft pad an octave above the chords.
    chords(s, I::Pad, 100, 104, 0.5, 1, 12);
    fill(s, 100, 0.8);
    buildUp(s, 96, 2, 1.0);
    buildUp(s, 104, 1, 1.0);
}

void ending(Score& s) {
    // The last chord, struck and held past the show's last frame, fading as the picture does.
    hit(s, 104, 1.0);
    chords(s, I::Pad, 104, 108, 0.8);
    chords(s, I::Pad, 104, 108, 0.6, 1, 12);
    s.add(I::Bass, {104, 4.0, 38, 0.7, 1});
    chime(s, 104, 0.6);
    // The hook's first bar once more, as it was first heard, and its last note held.
    melody(s, I::Lead, 105, hookHead, 0.6);
    melody(s, I::Bell, 105, hookHead, 0.45);
    s.add(I::Bell, {107, 1.0, 86, 0.25});
}

// How every channel moves over each eight-bar phrase: its filter opens (or closes) from `fromHz` to
// `toHz`, its level moves by `liftDb`, and over the last half bar of the phrase its sends jump by
// `throwSends` (a delay throw into the next phrase).
struct PhraseMove {
    Instrument instrument;
    double fromHz, toHz;
    double liftDb;
    double throwSends;
};

// clang-format off
constexpr PhraseMove phraseMoves[] = {
    {I::Kick,   9000,  16000, +1.0, 1.0},
    {I::Snare,  5000,  14000, +1.5, 3.0},
    {I::Clap,   5000,  14000, +1.0, 2.5},
    {I::Hat,    7000,  16000, +3.0, 2.0},
    {I::Crash,  9000,  16000,  0.0, 1.5},
    {I::Tom,    4000,  12000,  0.0, 2.0},
    {I::Bass,    900,   3000, +1.0, 1.0},
    {I::Lead,   3000,  12000, +1.0, 3.0},
    {I::Stab,   3000,  12000, +1.0, 2.0},
    {I::Bell,   6000,  14000,  0.0, 2.0},
    {I::Piano,  2500,   9000, +1.5, 2.0},
    {I::String, 4000,  12000, +1.0, 2.0},
    {I::Riser, 16000,  16000,  0.0, 1.0},
    {I::Impact, 8000,   8000,  0.0, 1.0},
    {I::Fall,  12000,  12000,  0.0, 1.0},
    {I::Click, 20000,  20000,  0.0, 1.0},
};
// clang-format on

// The phrases: eight bars each within every section, shorter where a section is.
std::vector<std::pair<int, int>> phrases() {
    constexpr int starts[] = {0, 8, 12, 16, 24, 32, 36, 44, 52, 56, 64, 72, 80, 88, 96, 104, 108};
    std::vector<std::pair<int, int>> list;
    for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
        list.emplace_back(starts[i], starts[i + 1]);
    }
    return list;
}

void movePhrases(Score& s) {
    // Alternate phrases sweep the other way, so that a bar and the one a phrase later never match.
    bool up = true;
    for (const PhraseMove& m : phraseMoves) {
        Automation& a = s.automation(m.instrument);
        up = true;
        for (const auto& [from, to] : phrases()) {
            const double lo = up ? m.fromHz : m.toHz, hi = up ? m.toHz : m.fromHz;
            const double lift = std::pow(10.0, m.liftDb / 20.0);
            a.cutoff.add(from, lo);
            a.cutoff.add(to - 0.01, hi);
            a.gain.add(from, up ? 1.0 : lift);
            a.gain.add(to - 0.01, up ? lift : 1.0);
            a.sends.add(from, 1.0);
            a.sends.add(to - 0.5, 1.0);
            a.sends.add(to - 0.49, m.throwSends);
            a.sends.add(to - 0.01, m.throwSends);
            up = !up;
        }
    }
}

} // namespace

Score arrangePiece() {
    Score s;
    intro(s);
    calm(s);
    shatter(s);
    planes(s);
    gallery(s);
    stem(s);
    tree(s);
    flock(s);
    ending(s);
    movePhrases(s);
    // The pads and plucks follow the sections rather than the phrases: closed in the intro, open at the
    // drops, low under the words (closed and open by turns with the gallery's passes), wide open in the
    // flock, closing with the last chord.
    s.automation(I::Pad).cutoff = {
        {0, 400},   {8, 3500},    {11, 2500},   {12, 12000},  {15, 12000},  {15.9, 2000}, {16, 12000},
        {24, 9000}, {36, 2600},   {39.9, 2600}, {40, 9000},   {43.9, 9000}, {44, 2600},   {47.9, 2600},
        {48, 9000}, {51.9, 9000}, {52, 2600},   {55, 3000},   {56, 6000},   {71, 9000},   {72, 8000},
        {80, 1800}, {87, 8000},   {88, 14000},  {104, 12000}, {108, 2500}};
    // The piece opens out of silence: the pads swell up over the first three bars. Their room grows under
    // the tree's words and shrinks with the last chord, so that the end is not a reverb tail.
    s.automation(I::Pad).gain = {{0, 0.01}, {3, 1.0}};
    s.automation(I::Pad).sends = {{0, 1.0},     {80, 1.0},  {80.01, 1.6}, {88, 1.6},
                                  {88.01, 1.0}, {107, 1.0}, {108, 0.2}};
    s.automation(I::Pluck).cutoff = {{0, 900},    {8, 4500},  {12, 9000},   {20, 6000},
                                     {22, 12000}, {36, 6000}, {72, 3000},   {79, 9000},
                                     {88, 12000}, {96, 8000}, {103, 14000}, {104, 6000}};
    s.automation(I::Pluck).gain = {{0, 1.0}, {88, 1.0}, {96, 1.2}};
    s.automation(I::Pluck).sends = {{0, 1.0}, {15, 1.0}, {15.01, 3.0}, {16, 3.0}, {16.01, 1.0}};
    // The arc: a first drop that leaves room above it, a quieter middle, a breakdown under the tree's
    // words, the flock above everything but for the two bars in which it turns and still growing to its
    // last four bars, the fade.
    s.level = {{0, 0.7},      {12, 0.51},   {23.9, 0.54}, {24, 0.7},     {35.9, 0.7},
               {36, 0.34},    {55.9, 0.42}, {56, 0.5},    {71.9, 0.6},   {72, 0.7},
               {79.9, 0.7},   {80, 0.4},    {87.9, 0.55}, {88, 0.88},    {91.9, 0.92},
               {92, 0.72},    {94, 0.66},   {96, 1.08},   {99.9, 1.13},  {100, 1.18},
               {103.9, 1.24}, {104, 1.0},   {106, 0.9},   {107.4, 0.55}, {107.98, 0.03}};
    return s;
}

Score arrangeClicks() {
    Score s;
    for (int at = 0; at <= lastBar; ++at) {
        s.add(I::Click, {double(at), 0.0, 0, 0.5});
    }
    return s;
}

} // namespace zorvik
