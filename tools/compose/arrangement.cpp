#include "arrangement.h"

#include "grid.h"
#include "harmony.h"

#include "runtime/globals.h"

#include <cmath>
#include <cstring>

namespace zorvik {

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

// A strong hit: kick, crash, the sub drop, the chord stabbed, and noise falling away over the next bar.
void hit(Score& s, double bar, double strength) {
    s.add(I::Kick, {bar, 0.1, 0, strength});
    s.add(I::Crash, {bar, 0.1, 0, 0.9 * strength});
    s.add(I::Impact, {bar, 0.1, 0, strength});
    for (int p : chordAt(bar).pad) {
        s.add(I::Stab, {bar, 0.2, double(p), 0.8 * strength});
    }
    s.add(I::Fall, {bar, 1.0, 0, 0.5 * strength});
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

// A gentle mark on a change of picture: a bell on the chord's root and fifth.
void chime(Score& s, double bar, double velocity) {
    const Chord& c = chordAt(bar);
    s.add(I::Bell, {bar, 0.5, double(c.arp[0] + 12), velocity});
    s.add(I::Bell, {bar + 3.0 / 16.0, 0.5, double(c.arp[2] + 12), 0.7 * velocity});
}

// Drum patterns, sixteen steps to the bar unless noted.
constexpr const char* fourOnFloor = "x...x...x...x...";
constexpr const char* halfTime = "x.........o.....";
constexpr const char* backbeat = "....x.......x...";
constexpr const char* halfBackbeat = "........x.......";
constexpr const char* offbeatHats = "..x...x...x...x.";
constexpr const char* sixteenthHats = "ggoggxggggoggxgg";
constexpr const char* shaker = "ogxgogxgogxgogxg";
constexpr const char* tripletShaker = "xgoxgoxgoxgo"; // twelve to the bar

// The melodies.
constexpr MelodyNote shatterTheme[] = {
    {0, 4, 74},  {4, 4, 77},   {8, 6, 81},   {14, 2, 79},  {16, 6, 79},  {22, 2, 77},  {24, 8, 74},
    {32, 4, 77}, {36, 4, 74},  {40, 4, 77},  {44, 4, 82},  {48, 8, 81},  {56, 4, 79},  {60, 4, 76},
    {64, 4, 74}, {68, 4, 77},  {72, 6, 81},  {78, 2, 79},  {80, 6, 79},  {86, 2, 77},  {88, 8, 74},
    {96, 4, 77}, {100, 4, 74}, {104, 4, 77}, {108, 4, 82}, {112, 4, 81}, {116, 4, 76}, {120, 8, 73},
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
    s.add(I::Riser, {6, 2, 50, 0.35, 0});
    s.add(I::Riser, {7.5, 0.5, 0, 0.5, 1});
}

void calm(Score& s) {
    s.add(I::Crash, {8, 0.1, 0, 0.35});
    chime(s, 8, 0.55);
    chime(s, 10, 0.5);
    chords(s, I::Pad, 8, 12, 0.65, 1);
    chords(s, I::Piano, 8, 12, 0.4, 0, 12);
    arpeggio(s, I::Pluck, 8, 12, "0.2.4.2.1.3.5.3.", 16, 0.55);
    for (int bar = 8; bar < 12; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(chordAt(bar).bass), 0.5, 1});
    }
    rhythm(s, I::Hat, 10, 12, shaker, 16, 0.5, 2);
    rhythm(s, I::Kick, 10, 11, "x.......x.......", 16, 0.6);
    buildUp(s, 12, 2, 0.9);
}

void shatter(Score& s) {
    for (int bar : {12, 14, 15, 16, 18, 20, 22}) {
        hit(s, bar, 1.0);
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
        arpeggio(s, I::Pluck, span.from, span.to, "0242135302465421", 16, 0.6);
    }
    // The bar of rest after the hit on 15 holds its breath until 16.
    arpeggio(s, I::Pluck, 15, 16, "0.2.4.6.", 8, 0.4);
    s.add(I::Riser, {15.5, 0.5, 0, 0.7, 1});
    rhythm(s, I::Tom, 21.5, 22, "xxoo", 8, 0.7, 0, 50);
    rhythm(s, I::Tom, 21.75, 22, "xo", 8, 0.7, 0, 43);
    melody(s, I::Lead, 16, shatterTheme, 0.8);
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
        arpeggio(s, I::Pluck, from, from + 4, "012345654321", 12, 0.55);
        for (int bar = from; bar < from + 4; ++bar) {
            s.add(I::Bass, {double(bar), 0.9, double(chordAt(bar).bass), 0.8, 1});
        }
    }
    // Stepping: every downbeat a heavy step, every eighth of the bar a pulse of the chord.
    for (int bar = 28; bar < 32; ++bar) {
        s.add(I::Impact, {double(bar), 0.1, 0, 0.55});
        s.add(I::Tom, {double(bar), 0.1, 38, 0.9});
        s.add(I::Crash, {double(bar), 0.1, 0, 0.4});
    }
    rhythm(s, I::Kick, 28, 32, fourOnFloor, 16, 1.0);
    rhythm(s, I::Clap, 28, 32, backbeat, 16, 0.7);
    rhythm(s, I::Hat, 28, 32, offbeatHats, 16, 0.7);
    for (int k = 28 * 8; k < 32 * 8; ++k) {
        const double at = k / 8.0;
        const double v = k % 8 == 0 ? 0.75 : (k % 2 == 0 ? 0.5 : 0.4);
        for (int p : chordAt(at).pad) {
            s.add(I::Stab, {at, 0.06, double(p), v});
        }
    }
    bassLine(s, 28, 32, "r.r.r.r.r.r.o.r.", 16, 0.85, 1.5);
    melody(s, I::Lead, 32, swingTheme, 0.75);
    buildUp(s, 36, 2, 0.9);
}

void gallery(Score& s) {
    s.add(I::Crash, {36, 0.1, 0, 0.5});
    s.add(I::Kick, {36, 0.1, 0, 0.8});
    chords(s, I::Pad, 36, 56, 0.6, 1);
    for (int bar = 36; bar < 56; ++bar) {
        // The piano comps on beat one and the "and" of two; the strings answer every line.
        for (int p : chordAt(bar).pad) {
            s.add(I::Piano, {bar + 0.0, 0.3, double(p), 0.5});
            s.add(I::Piano, {bar + 6 / 16.0, 0.25, double(p), 0.35});
        }
    }
    for (int phrase = 36; phrase < 56; phrase += 4) {
        melody(s, I::String, phrase, galleryAnswers, 0.5);
    }
    rhythm(s, I::Kick, 36, 56, "x.......x.....o.", 16, 0.7);
    rhythm(s, I::Snare, 36, 56, "....x.......x...", 16, 0.6, 1);
    rhythm(s, I::Hat, 36, 56, shaker, 16, 0.45, 2);
    rhythm(s, I::Hat, 40, 56, offbeatHats, 16, 0.3);
    bassLine(s, 36, 56, "r..r..r.r..r..o.", 16, 0.6, 1.6);
    rhythm(s, I::Clap, 52, 56, backbeat, 16, 0.6);
    buildUp(s, 56, 2, 0.9);
}

void stem(Score& s) {
    hit(s, 56, 0.9);
    chords(s, I::Pad, 56, 72, 0.7);
    rhythm(s, I::Kick, 56, 72, fourOnFloor, 16, 1.0);
    rhythm(s, I::Hat, 56, 72, offbeatHats, 16, 0.6);
    rhythm(s, I::Hat, 60, 72, sixteenthHats, 16, 0.45);
    rhythm(s, I::Clap, 60, 72, backbeat, 16, 0.7);
    bassLine(s, 56, 72, "..r...r...r...o.", 16, 0.85, 1.5);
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
    buildUp(s, 72, 2, 1.0);
}

void tree(Score& s) {
    hit(s, 72, 0.9);
    chords(s, I::Pad, 72, 76, 0.6);
    chords(s, I::Pad, 76, 88, 0.75);
    // Four bars without drums for the tree to spread, then the groove returns below the words.
    arpeggio(s, I::Pluck, 72, 88, "0242135302465421", 16, 0.5);
    melody(s, I::Bell, 72, treeTheme, 0.5);
    melody(s, I::Lead, 76, treeTheme, 0.6);
    for (int bar = 72; bar < 76; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(chordAt(bar).bass), 0.5, 1});
    }
    rhythm(s, I::Kick, 76, 88, fourOnFloor, 16, 0.95);
    rhythm(s, I::Hat, 76, 88, offbeatHats, 16, 0.55);
    rhythm(s, I::Hat, 80, 88, shaker, 16, 0.4, 2);
    rhythm(s, I::Clap, 80, 88, backbeat, 16, 0.6);
    bassLine(s, 76, 88, ".roo.rro.roo.rro", 16, 0.75, 0.8);
    s.add(I::Crash, {76, 0.1, 0, 0.5});
    s.add(I::Crash, {80, 0.1, 0, 0.5});
    chime(s, 80, 0.45);
    buildUp(s, 88, 2, 1.0);
}

void flock(Score& s) {
    hit(s, 88, 1.0);
    chords(s, I::Pad, 88, 104, 0.8);
    rhythm(s, I::Kick, 88, 104, fourOnFloor, 16, 1.0);
    rhythm(s, I::Clap, 88, 104, backbeat, 16, 0.85);
    rhythm(s, I::Hat, 88, 104, sixteenthHats, 16, 0.7);
    rhythm(s, I::Hat, 88, 104, offbeatHats, 16, 0.45, 1);
    bassLine(s, 88, 104, ".roo.ror.roo.rof", 16, 0.9, 0.8);
    arpeggio(s, I::Pluck, 88, 104, "0242135302465421", 16, 0.6, 12);
    melody(s, I::Lead, 88, flockTheme, 0.85);
    melody(s, I::Lead, 96, flockTheme, 0.6, 12);
    melody(s, I::Lead, 96, flockTheme, 0.8);
    s.add(I::Crash, {96, 0.1, 0, 0.8});
    s.add(I::Crash, {100, 0.1, 0, 0.8});
    melody(s, I::Lead, 100, turnTheme, 0.8, -12);
    buildUp(s, 104, 1, 1.0);
}

void ending(Score& s) {
    // The last chord, struck once and left to ring out; everything is quiet before the show closes.
    hit(s, 104, 1.0);
    chords(s, I::Pad, 104, 106, 0.8);
    s.add(I::Bass, {104, 2.0, 38, 0.7, 1});
    chime(s, 104, 0.6);
    s.add(I::Bell, {105, 0.5, 74, 0.35});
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
    s.automation(I::Pad).cutoff = {{0, 280},   {8, 2400},  {11, 1500},  {12, 6500}, {15, 6500}, {15.9, 1200},
                                   {16, 6500}, {24, 5000}, {36, 2800},  {54, 2800}, {56, 5000}, {72, 3500},
                                   {86, 6000}, {88, 8000}, {104, 7000}, {107, 1200}};
    // The piece opens out of silence: the pads swell up over the first three bars.
    s.automation(I::Pad).gain = {{0, 0.01}, {3, 1.0}};
    s.automation(I::Pluck).cutoff = {{0, 600},   {8, 3000},  {12, 7000}, {20, 4000}, {22, 9000},
                                     {36, 5000}, {72, 1500}, {80, 6000}, {88, 9000}, {104, 5000}};
    return s;
}

Score arrangeClicks() {
    Score s;
    for (int bar = 0; bar <= lastBar; ++bar) {
        s.add(I::Click, {double(bar), 0.0, 0, 0.5});
    }
    return s;
}

} // namespace zorvik
