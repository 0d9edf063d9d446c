// SPDX-License-Identifier: MIT
#include "arrangement.h"

#include "cues.h"
#include "grid.h"
#include "harmony.h"

#include "core/bars.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zorvik {

// The piece's grid keeps its own name for the bar, unqualified in every voice; it is the show's bar.
static_assert(barMs == bar, "the music's bar is the show's bar");

namespace {

using I = Instrument;

// A section being written: the score, the chords under it, where the show's parts lie, the bars its own
// parts span, and where the phrases start.
struct Writing {
    Score& score;
    const Harmony& harmony;
    const PartBars& parts;
    int from = 0, to = 0;
    std::vector<int> phraseStarts;

    void add(Instrument i, const Note& note) { score.add(i, note); }
    // A point on a curve or a phrase's start, where it falls within the section: one squeezed out of a part
    // shorter than the music meant for it is left out rather than bending the curve of another.
    void set(Curve& curve, std::initializer_list<std::pair<double, double>> barsAndValues) {
        for (const auto& [bar, value] : barsAndValues) {
            if (bar >= from && bar <= to) {
                curve.add(bar, value);
            }
        }
    }
    void phrase(int bar) {
        if (bar >= from && bar < to) {
            phraseStarts.push_back(bar);
        }
    }
    const Chord& chordAt(double bar) const { return harmony.at(bar); }
    Automation& pad() { return score.automation(I::Pad); }
    Automation& pluck() { return score.automation(I::Pluck); }
};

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
void rhythm(Writing& s, I inst, double from, double to, const char* steps, int perBar, double velocity,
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
void bassLine(Writing& s, double from, double to, const char* steps, int perBar, double velocity, double gate,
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
        s.add(I::Bass, {at, gate / perBar, double(s.chordAt(at).bass + interval), velocity, variant});
    }
}

// Chords held for as long as the harmony stays on them.
void chords(Writing& s, I inst, int from, int to, double velocity, int variant = 0, int transpose = 0) {
    int bar = from;
    while (bar < to) {
        const Chord& chord = s.chordAt(bar);
        int end = bar + 1;
        while (end < to && &s.chordAt(end) == &chord) {
            ++end;
        }
        for (int p : chord.pad) {
            s.add(inst, {double(bar), double(end - bar), double(p + transpose), velocity, variant});
        }
        bar = end;
    }
}

// Digits pick the chord's arpeggio tones, 4 to 7 the same an octave up; '.' rests.
void arpeggio(Writing& s, I inst, double from, double to, const char* steps, int perBar, double velocity,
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
        const double pitch = s.chordAt(at).arp[tone % 4] + 12 * (tone / 4) + transpose;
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
void melody(Writing& s, I inst, double at, const MelodyNote (&notes)[N], double velocity, int transpose = 0) {
    for (const MelodyNote& m : notes) {
        s.add(inst, {at + m.step / 16.0, m.length / 16.0 * 0.92, double(m.pitch + transpose), velocity});
    }
}

// A strong hit: kick, crash, clap, the sub drop, the chord stabbed, and noise falling away over the next
// bar. The mix falls silent for the sixteenth before it, so that it lands out of nothing.
void hit(Writing& s, double bar, double strength, double silence = 1.0 / 16.0) {
    s.add(I::Kick, {bar, 0.1, 0, strength});
    s.add(I::Crash, {bar, 0.1, 0, 0.9 * strength});
    s.add(I::Clap, {bar, 0.1, 0, 0.8 * strength});
    s.add(I::Impact, {bar, 0.1, 0, strength});
    for (int p : s.chordAt(bar).pad) {
        s.add(I::Stab, {bar, 0.2, double(p), 0.8 * strength});
    }
    s.add(I::Fall, {bar, 1.0, 0, 0.5 * strength});
    if (silence > 0) {
        s.score.dropOuts.emplace_back(bar - silence, bar);
    }
}

// Into a downbeat: the riser over the last bars, a reversed cymbal over the last half bar, and a snare roll
// over the last bar that doubles its speed halfway.
void buildUp(Writing& s, double downbeat, int bars, double strength) {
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
void fill(Writing& s, double downbeat, double velocity) {
    const double toms[] = {50, 47, 45, 43, 40, 38};
    for (int k = 0; k < 6; ++k) {
        s.add(I::Tom, {downbeat - 0.375 + k / 16.0, 0.1, toms[k], velocity * (0.7 + 0.06 * k)});
    }
    s.add(I::Snare, {downbeat - 0.5, 0.05, 0, 0.8 * velocity});
}

// A gentle mark on a change of picture: a bell on the chord's root and fifth.
void chime(Writing& s, double bar, double velocity) {
    const Chord& c = s.chordAt(bar);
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

void intro(Writing& s) {
    const int at = s.parts.start(Part::title), end = s.parts.end(Part::title);
    const int unfold = s.parts.place(unfoldTitleBar);
    // A swell out of silence: soft pads under a closed filter that opens over the eight bars.
    chords(s, I::Pad, at, end, 0.6, 1);
    chime(s, s.parts.place(retitleBar), 0.5);
    chime(s, unfold, 0.65);
    arpeggio(s, I::Pluck, unfold, end, "0.2.4.2.1.3.5.3.", 16, 0.45);
    for (int bar = unfold; bar < end; bar += 2) {
        s.add(I::Bass, {double(bar), 2.0, double(s.chordAt(bar).bass), 0.45, 1});
    }
    // The hook's head, far away, before anything else has a tune.
    s.add(I::Bell, {end - 2.0, 0.25, 74, 0.3});
    s.add(I::Bell, {end - 1.75, 0.25, 77, 0.3});
    s.add(I::Bell, {end - 1.5, 0.5, 81, 0.35});
    rhythm(s, I::Hat, end - 2, end, "....o.......o.go", 16, 0.35, 2);
    s.add(I::Riser, {end - 2.0, 2, 50, 0.35, 0});
    s.add(I::Riser, {end - 0.5, 0.5, 0, 0.5, 1});
    // The piece opens out of silence: the pads swell up over the first three bars, under a filter that opens
    // into the calm.
    s.set(s.pad().cutoff, {{at, 400}});
    s.set(s.pad().gain, {{at, 0.01}, {at + 3, 1.0}});
    s.set(s.pad().sends, {{at, 1.0}});
    s.set(s.pluck().cutoff, {{at, 900}});
    s.set(s.pluck().gain, {{at, 1.0}});
    s.set(s.pluck().sends, {{at, 1.0}});
    s.set(s.score.level, {{at, 0.7}});
    s.phrase(at);
}

void calm(Writing& s) {
    const int at = s.parts.start(Part::litSphere), end = s.parts.end(Part::litSphere);
    s.add(I::Crash, {double(at), 0.1, 0, 0.6});
    s.add(I::Kick, {double(at), 0.1, 0, 0.6});
    s.score.dropOuts.emplace_back(at - 1.0 / 16.0, at);
    chime(s, at, 0.55);
    chime(s, s.parts.place(thirdPictureBar), 0.5);
    chords(s, I::Pad, at, end, 0.65, 1);
    chords(s, I::Piano, at, end, 0.4, 0, 12);
    arpeggio(s, I::Pluck, at, end, "0.2.4.2.1.3.5.3.", 16, 0.55);
    for (int bar = at; bar < end; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(s.chordAt(bar).bass), 0.5, 1});
    }
    rhythm(s, I::Hat, at + 1, at + 2, offbeatHats, 16, 0.4);
    rhythm(s, I::Hat, end - 2, end, shaker, 16, 0.5, 2);
    rhythm(s, I::Hat, end - 1, end, sixteenthHats, 16, 0.5);
    rhythm(s, I::Kick, end - 2, end - 1, "x.......x.......", 16, 0.6);
    buildUp(s, end, 2, 0.9);
    s.set(s.pad().cutoff, {{at, 3500}, {end - 1, 2500}});
    s.set(s.pluck().cutoff, {{at, 4500}});
    s.phrase(at);
}

void shatter(Writing& s) {
    const int at = s.parts.start(Part::shards), end = s.parts.end(Part::shards);
    for (int showBar : shatterCueBars) {
        const int bar = s.parts.place(showBar);
        if (bar < end) {
            hit(s, bar, 1.0);
        }
    }
    chords(s, I::Pad, at, end, 0.75);
    // Grooves around the hits: out, back, a bar of rest, out, back, in, back.
    struct Span {
        int from, to;
    };
    for (Span span : {Span{at, at + 3}, Span{at + 4, end}}) {
        rhythm(s, I::Kick, span.from, span.to, fourOnFloor, 16, 1.0);
        rhythm(s, I::Clap, span.from, span.to, backbeat, 16, 0.8);
        rhythm(s, I::Hat, span.from, span.to, sixteenthHats, 16, 0.7);
        rhythm(s, I::Hat, span.from, span.to, offbeatHats, 16, 0.35, 1);
        bassLine(s, span.from, span.to, ".roo.rro.roo.rro", 16, 0.85, 0.8);
    }
    // The arpeggio changes shape with every break of the sphere.
    arpeggio(s, I::Pluck, at, at + 3, "0242135302465421", 16, 0.6);
    arpeggio(s, I::Pluck, at + 4, at + 8, "0246024613571357", 16, 0.6);
    arpeggio(s, I::Pluck, at + 8, end, "7531642075316420", 16, 0.65);
    // The bar of rest after the hit on its fourth bar holds its breath until the fifth.
    arpeggio(s, I::Pluck, at + 3, at + 4, "0.2.4.6.", 8, 0.4);
    s.add(I::Riser, {at + 3.5, 0.5, 0, 0.7, 1});
    fill(s, end - 2, 0.8);
    melody(s, I::Lead, at + 4, hook, 0.8);
    melody(s, I::Lead, at + 8, hookAnswer, 0.8);
    buildUp(s, end, 1, 1.0);
    // The pads drop away over the last moment of the bar of rest; its plucks ring on into the room.
    s.set(s.pad().cutoff, {{at, 12000}, {at + 3, 12000}, {at + 4 - 0.1, 2000}, {at + 4, 12000}});
    s.set(s.pluck().cutoff, {{at, 9000}, {at + 8, 6000}, {end - 2, 12000}});
    s.set(s.pluck().sends, {{at + 3, 1.0}, {at + 3 + 0.01, 3.0}, {at + 4, 3.0}, {at + 4 + 0.01, 1.0}});
    // A first drop that leaves room above it.
    s.set(s.score.level, {{at, 0.51}, {end - 0.1, 0.54}});
    s.phrase(at);
    s.phraseStarts.push_back(at + 4);
}

void planes(Writing& s) {
    const int at = s.parts.start(Part::firstPlane), end = s.parts.end(Part::thirdPlane);
    const int step = s.parts.start(Part::secondPlane), stepEnd = s.parts.end(Part::secondPlane);
    const int swingAgain = s.parts.start(Part::thirdPlane);
    hit(s, at, 1.0);
    chords(s, I::Pad, at, end, 0.7);
    // Swinging: half time with triplets, the arpeggio rocking up and down like a pendulum.
    for (Part part : {Part::firstPlane, Part::thirdPlane}) {
        const int from = s.parts.start(part), to = s.parts.end(part);
        rhythm(s, I::Kick, from, to, halfTime, 16, 1.0);
        rhythm(s, I::Snare, from, to, halfBackbeat, 16, 0.85);
        rhythm(s, I::Hat, from, to, tripletShaker, 12, 0.6, 2);
        arpeggio(s, I::Pluck, from, to, part == Part::firstPlane ? "012345654321" : "456765432123", 12, 0.55);
        for (int bar = from; bar < to; ++bar) {
            s.add(I::Bass, {double(bar), 0.9, double(s.chordAt(bar).bass), 0.8, 1});
        }
    }
    hit(s, swingAgain, 0.8, 1.0 / 32.0);
    // Stepping: every downbeat a heavy step, every eighth of the bar a pulse of the chord.
    for (int bar = step; bar < stepEnd; ++bar) {
        s.add(I::Impact, {double(bar), 0.1, 0, 0.55});
        s.add(I::Tom, {double(bar), 0.1, 38, 0.9});
        s.add(I::Crash, {double(bar), 0.1, 0, 0.4});
    }
    s.score.dropOuts.emplace_back(step - 1.0 / 32.0, step);
    rhythm(s, I::Kick, step, stepEnd, fourOnFloor, 16, 1.0);
    rhythm(s, I::Clap, step, stepEnd, backbeat, 16, 0.7);
    rhythm(s, I::Hat, step, stepEnd, offbeatHats, 16, 0.7);
    rhythm(s, I::Hat, stepEnd - 2, stepEnd, sixteenthHats, 16, 0.5);
    for (int k = step * 8; k < stepEnd * 8; ++k) {
        const double pulse = k / 8.0;
        const double v = k % 8 == 0 ? 0.75 : (k % 2 == 0 ? 0.5 : 0.4);
        for (int p : s.chordAt(pulse).pad) {
            s.add(I::Stab, {pulse, 0.06, double(p), v});
        }
    }
    bassLine(s, step, stepEnd, "r.r.r.r.r.r.o.r.", 16, 0.85, 1.5);
    fill(s, swingAgain, 0.7);
    melody(s, I::Lead, swingAgain, swingTheme, 0.75);
    buildUp(s, end, 2, 0.8);
    s.set(s.pad().cutoff, {{at, 9000}});
    s.set(s.score.level, {{at, 0.7}, {end - 0.1, 0.7}});
    s.phrase(at);
    s.phrase(swingAgain);
}

void gallery(Writing& s) {
    const int at = s.parts.start(Part::gallery), end = s.parts.end(Part::gallery);
    // Quiet and sparse under the words: a soft pad, strings that answer, a light kit. The walk goes through
    // its four lines five times, and no pass sounds like the one before: the first, third and fifth are
    // dark, under the low voice (the pad closed, the bass and the kick, the piano or a pluck in eighths),
    // the second and fourth bright, under the high voice (the pad open, a shaker or hats and a rim shot, a
    // bell on two and four, no bass). The chords under the lines change from pass to pass as well. The last
    // pass leads into the stem, so it counts back from the gallery's end.
    // No crash: its ring would fill the first bar of words and leave the rest of it quiet.
    const int pass2 = at + 4, pass3 = at + 8, pass4 = at + 12, last = end - 4;
    s.add(I::Kick, {double(at), 0.1, 0, 0.8});
    s.add(I::Impact, {double(at), 0.1, 0, 0.3});
    s.score.dropOuts.emplace_back(at - 1.0 / 32.0, at);
    chords(s, I::Pad, at, end, 0.5, 1);
    for (int bar = at; bar < end; ++bar) {
        const int pass = bar >= last ? 4 : (bar - at) / 4;
        const Chord& chord = s.chordAt(bar);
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
    arpeggio(s, I::Pluck, pass3, pass3 + 4, "01213121", 8, 0.55);
    const int answerLift[] = {0, 12, -5, 7, 12};
    for (int pass : {at, pass2, pass3, pass4, last}) {
        const int lift = pass == last ? 4 : (pass - at) / 4;
        melody(s, I::String, pass, galleryAnswers, 0.9, answerLift[lift]);
    }
    // The kit changes with every pass: the kick and the bass carry the dark ones, the shaker, the hats and
    // a rim shot the bright ones, and the fifth fills in towards the stem.
    rhythm(s, I::Kick, at, pass2, "x...............", 16, 0.6);
    rhythm(s, I::Kick, pass2, pass3, "x...............", 16, 0.45);
    rhythm(s, I::Kick, pass3, pass4, "x.........x.....", 16, 0.6);
    rhythm(s, I::Kick, pass4, pass4 + 4, "x.......x.......", 16, 0.45);
    rhythm(s, I::Kick, last, end, "x.......x.....o.", 16, 0.6);
    rhythm(s, I::Snare, pass2, pass3, "....x.......x...", 16, 0.5, 1);
    rhythm(s, I::Snare, pass4, pass4 + 4, "....x.......x..g", 16, 0.5, 1);
    rhythm(s, I::Hat, pass2, pass3, shaker, 16, 0.45, 2);
    rhythm(s, I::Hat, pass4, pass4 + 4, sixteenthHats, 16, 0.35);
    rhythm(s, I::Hat, pass4, pass4 + 4, offbeatHats, 16, 0.3, 1);
    rhythm(s, I::Hat, end - 2, end, offbeatHats, 16, 0.3);
    bassLine(s, at, pass2, "r.......r.......", 16, 0.55, 6.0);
    bassLine(s, pass3, pass4, "r.......r.....r.", 16, 0.55, 5.0);
    bassLine(s, last, end, "r..r..r.r..r..o.", 16, 0.55, 1.6);
    rhythm(s, I::Clap, last, end, backbeat, 16, 0.45);
    buildUp(s, end, 2, 0.9);
    // The pads low under the words, closed and open by turns with the passes.
    for (int pass : {at, pass2, pass3, pass4}) {
        const double hz = pass == pass2 || pass == pass4 ? 9000 : 2600;
        s.set(s.pad().cutoff, {{pass, hz}, {pass + 4 - 0.1, hz}});
    }
    s.set(s.pad().cutoff, {{last, 2600}, {end - 1, 3000}});
    s.set(s.pluck().cutoff, {{at, 6000}});
    // A quieter middle.
    s.set(s.score.level, {{at, 0.34}, {end - 0.1, 0.42}});
    s.phrase(at);
    s.phrase(pass3);
    s.phrase(last);
}

void stem(Writing& s) {
    const int at = s.parts.start(Part::stem), end = s.parts.end(Part::stem);
    // The second half drives into the tree, so it counts back from the stem's end.
    const int drive = end - 8;
    hit(s, at, 0.9);
    chords(s, I::Pad, at, end, 0.6, 1);
    rhythm(s, I::Kick, at, drive, "x.......x.......", 16, 0.9);
    rhythm(s, I::Kick, drive, end, fourOnFloor, 16, 1.0);
    rhythm(s, I::Hat, at, end, offbeatHats, 16, 0.6);
    rhythm(s, I::Hat, drive, end, sixteenthHats, 16, 0.45);
    rhythm(s, I::Clap, drive, end, backbeat, 16, 0.7);
    bassLine(s, at, drive, "r.......r.......", 16, 0.75, 3.0);
    bassLine(s, drive, end, "..r...r...r...o.", 16, 0.85, 1.5);
    // One pluck per growth step, climbing the chord as the stem climbs; the step lengths are the stem's own,
    // so the long steps ring and the three short ones after them sound as a pickup. The stem stops growing
    // when its part ends, and so do they.
    double halfBars = 0;
    for (int step = 1; step < stepCount && at + halfBars / 2.0 < end; ++step) {
        const double grows = at + halfBars / 2.0;
        const double factor = stepFactors[step];
        const int tone = (step - 1) % 8;
        const double pitch = s.chordAt(grows).arp[tone % 4] + 12 * (tone / 4) + 12;
        s.add(I::String, {grows, factor / 2.0, pitch, factor < 1.0 ? 1.0 : 0.9});
        if (factor > 1.0) {
            // The long step swells with a lead note held over it.
            s.add(I::Lead, {grows, factor / 2.0 * 0.95, pitch, 0.6});
            s.add(I::Crash, {grows, 0.1, 0, 0.5});
        } else if (factor < 1.0) {
            s.add(I::Tom, {grows, 0.1, 52.0 - 3.0 * (step % 4), 0.75});
            for (int p : s.chordAt(grows).pad) {
                s.add(I::Stab, {grows, 0.06, double(p), 0.55});
            }
        }
        halfBars += factor;
    }
    fill(s, drive, 0.7);
    buildUp(s, end, 2, 1.0);
    s.set(s.pad().cutoff, {{at, 6000}, {end - 1, 9000}});
    s.set(s.score.level, {{at, 0.5}, {end - 0.1, 0.6}});
    s.phrase(at);
    s.phrase(drive);
}

void tree(Writing& s) {
    const int at = s.parts.start(Part::tree), end = s.parts.end(Part::tree);
    const int words = s.parts.place(treeWordsBar);
    hit(s, at, 0.9);
    chords(s, I::Pad, at, words, 0.75);
    // The groove first, with the tree's own tune; then the breakdown under the words.
    arpeggio(s, I::Pluck, at, words, "0242135302465421", 16, 0.5);
    melody(s, I::Lead, at, treeTheme, 0.65);
    melody(s, I::Bell, at + 4, treeTheme, 0.45, 12);
    rhythm(s, I::Kick, at, words, fourOnFloor, 16, 0.95);
    rhythm(s, I::Hat, at, words, offbeatHats, 16, 0.55);
    rhythm(s, I::Hat, at + 4, words, shaker, 16, 0.4, 2);
    rhythm(s, I::Clap, at, words, backbeat, 16, 0.6);
    bassLine(s, at, words, ".roo.rro.roo.rro", 16, 0.75, 0.8);
    fill(s, at + 4, 0.6);
    // The breakdown: a held pad, a bell now and then, the bass on the root, no drums until the roll.
    s.add(I::Crash, {double(words), 0.1, 0, 0.7});
    s.add(I::Impact, {double(words), 0.1, 0, 0.5});
    s.score.dropOuts.emplace_back(words - 1.0 / 16.0, words);
    chime(s, words, 0.5);
    chords(s, I::Pad, words, end, 0.55, 1);
    for (int bar = words; bar < end; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(s.chordAt(bar).bass), 0.45, 1});
    }
    for (int bar = words + 1; bar < end - 2; bar += 2) {
        s.add(I::Bell, {bar + 0.5, 0.5, double(s.chordAt(bar).arp[3] + 12), 0.3});
    }
    rhythm(s, I::Hat, end - 4, end, "....o.......o...", 16, 0.3, 2);
    buildUp(s, end, 2, 1.0);
    // Low under the words, and more room around them.
    s.set(s.pad().cutoff, {{at, 8000}, {words, 1800}, {end - 1, 8000}});
    s.set(s.pad().sends, {{words, 1.0}, {words + 0.01, 1.6}, {end, 1.6}});
    s.set(s.pluck().cutoff, {{at, 3000}, {words - 1, 9000}});
    s.set(s.score.level, {{at, 0.7}, {words - 0.1, 0.7}, {words, 0.4}, {end - 0.1, 0.55}});
    s.phrase(at);
    s.phrase(words);
}

// The flock, then the ending on the last chord: one part of the show, as far from its end as the show's
// time puts the last chord.
void flock(Writing& s, int at, int lastChord) {
    // The flock wheels: four bars at full tilt, two without kick and bass in which it turns, two that
    // build back into the hook's return, and the hook over everything to the end. All but the full tilt
    // counts back from the last chord, so that a shorter flock loses the first of its groove, not the turn.
    const int hookReturns = lastChord - 8, turn = hookReturns - 4, lastFour = lastChord - 4;
    hit(s, at, 1.0);
    chords(s, I::Pad, at, lastChord, 0.65);
    for (auto [from, to] : {std::pair{at, turn}, std::pair{hookReturns - 2, lastChord}}) {
        // The groove's kick a step below the hits, so that they stand over it and the climax keeps its crest.
        rhythm(s, I::Kick, from, to, from == at ? fourOnFloorPush : fourOnFloor, 16, 0.66);
        rhythm(s, I::Hat, from, to, sixteenthHats, 16, 0.75);
    }
    rhythm(s, I::Clap, at, turn, backbeat, 16, 0.85);
    rhythm(s, I::Clap, hookReturns - 2, lastChord, backbeat, 16, 0.85);
    rhythm(s, I::Hat, at, lastChord, offbeatHats, 16, 0.6, 1);
    // The bass lighter than in the grooves before: the kick's peaks stand out of it.
    bassLine(s, at, turn, ".roo.ror.roo.rof", 16, 0.53, 0.8);
    bassLine(s, hookReturns - 2, hookReturns, "r...r...r...r.r.", 16, 0.5, 0.8);
    bassLine(s, hookReturns, lastChord, "rroo.rorfroo.rof", 16, 0.53, 0.7);
    arpeggio(s, I::Pluck, at, hookReturns, "0242135302465421", 16, 0.6, 12);
    arpeggio(s, I::Pluck, hookReturns, lastChord, "4657465713570246", 16, 0.65, 12);
    // Its theme leads into the hook's return.
    melody(s, I::Lead, hookReturns - 8, flockTheme, 0.85);
    // The hook comes back as it was first heard, doubled an octave above and on the bell.
    melody(s, I::Lead, hookReturns, hook, 0.85);
    melody(s, I::Lead, hookReturns, hook, 0.5, 12);
    melody(s, I::Bell, hookReturns, hook, 0.4, 12);
    hit(s, hookReturns, 0.8);
    s.add(I::Crash, {double(turn), 0.1, 0, 0.6});
    s.add(I::Crash, {double(lastFour), 0.1, 0, 0.9});
    melody(s, I::Lead, lastFour, turnTheme, 0.8, -12);
    // The last four bars the fullest: a soft pad an octave above the chords.
    chords(s, I::Pad, lastFour, lastChord, 0.5, 1, 12);
    fill(s, lastFour, 0.8);
    buildUp(s, hookReturns, 2, 1.0);
    buildUp(s, lastChord, 1, 1.0);
    // Wide open, above everything but for the two bars in which it turns, and still growing to its last
    // four bars.
    s.set(s.pad().cutoff, {{at, 14000}});
    s.set(s.pad().sends, {{at + 0.01, 1.0}});
    s.set(s.pluck().cutoff, {{at, 12000}, {hookReturns, 8000}, {lastChord - 1, 14000}});
    s.set(s.pluck().gain, {{at, 1.0}, {hookReturns, 1.2}});
    s.set(s.score.level, {{at, 0.88},
                          {turn - 0.1, 0.92},
                          {turn, 0.72},
                          {hookReturns - 2, 0.66},
                          {hookReturns, 1.08},
                          {lastFour - 0.1, 1.13},
                          {lastFour, 1.18},
                          {lastChord - 0.1, 1.24}});
    s.phrase(at);
    s.phrase(hookReturns);
}

void ending(Writing& s, int at, int end) {
    // The last chord, struck and held past the show's last frame, fading as the picture does.
    hit(s, at, 1.0);
    chords(s, I::Pad, at, end, 0.8);
    chords(s, I::Pad, at, end, 0.6, 1, 12);
    s.add(I::Bass, {double(at), double(end - at), double(s.chordAt(at).bass), 0.7, 1});
    chime(s, at, 0.6);
    // The hook's first bar once more, as it was first heard, and its last note held.
    melody(s, I::Lead, at + 1, hookHead, 0.6);
    melody(s, I::Bell, at + 1, hookHead, 0.45);
    s.add(I::Bell, {end - 1.0, 1.0, 86, 0.25});
    // Closing with the last chord; the pads' room shrinks so that the end is not a reverb tail.
    s.set(s.pad().cutoff, {{at, 12000}, {end, 2500}});
    s.set(s.pad().sends, {{end - 1, 1.0}, {end, 0.2}});
    s.set(s.pluck().cutoff, {{at, 6000}});
    s.set(s.score.level, {{at, 1.0}, {at + 2, 0.9}, {end - 0.6, 0.55}, {end - 0.02, 0.03}});
    s.phrase(at);
}

void flockToTheEnd(Writing& s) {
    const int at = s.parts.start(Part::flock), end = s.parts.end(Part::flock);
    const int lastChord = end - lastChordBars;
    flock(s, at, lastChord);
    ending(s, lastChord, end);
}

// A part the composer has no music for: a hit on its downbeat marks it as every new scene is marked, the
// pads and the bass hold its chords, a light pulse keeps the time, and a build-up leads into the next part.
void plainSection(Writing& s, int at, int end) {
    hit(s, at, 0.8);
    chords(s, I::Pad, at, end, 0.6, 1);
    for (int bar = at; bar < end; ++bar) {
        s.add(I::Bass, {double(bar), 1.0, double(s.chordAt(bar).bass), 0.5, 1});
    }
    rhythm(s, I::Kick, at, end, "x.......x.......", 16, 0.7);
    rhythm(s, I::Hat, at, end, offbeatHats, 16, 0.5);
    buildUp(s, end, std::min(2, end - at), 0.9);
    s.phrase(at);
}

// Which music belongs to which part: a section starts on its first part and runs to the end of its last
// (the three planes are one section; the flock's runs on into the ending). A part listed nowhere here gets a
// plain section of its own, so that a part put into the show needs nothing here to be heard.
struct PartMusic {
    Part first;
    Part last;
    void (*write)(Writing&);
};
constexpr PartMusic partMusic[] = {
    {Part::title, Part::title, intro},       {Part::litSphere, Part::litSphere, calm},
    {Part::shards, Part::shards, shatter},   {Part::firstPlane, Part::thirdPlane, planes},
    {Part::gallery, Part::gallery, gallery}, {Part::stem, Part::stem, stem},
    {Part::tree, Part::tree, tree},          {Part::flock, Part::flock, flockToTheEnd},
};

const PartMusic* musicFrom(Part part) {
    for (const PartMusic& m : partMusic) {
        if (m.first == part) {
            return &m;
        }
    }
    return nullptr;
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

// The phrases run from each start the sections gave to the next, the last to the end of the piece.
void movePhrases(Score& s, std::vector<int> starts, int endBar) {
    starts.push_back(endBar);
    // Alternate phrases sweep the other way, so that a bar and the one a phrase later never match.
    bool up = true;
    for (const PhraseMove& m : phraseMoves) {
        Automation& a = s.automation(m.instrument);
        up = true;
        for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
            const double from = starts[p], to = starts[p + 1];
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

Score arrangePiece(const PartBars& parts) {
    Score s;
    const Harmony harmony(parts);
    Writing writing{s, harmony, parts, 0, 0, {}};
    for (std::size_t i = 0; i < parts.parts().size();) {
        const PartMusic* section = musicFrom(parts.parts()[i].id);
        const std::size_t last = section ? parts.indexOf(section->last) : i;
        if (last < i) {
            throw std::invalid_argument(std::string("the part \"") + parts.parts()[last].part +
                                        "\" comes before the part its music starts with");
        }
        // Each section keeps to its own parts: whatever it would play before them is left out, and whatever
        // would start or ring past them is cut; so is the silence before a hit it no longer plays.
        writing.from = parts.startAt(i);
        writing.to = parts.endAt(last);
        std::size_t before[instrumentCount];
        for (int k = 0; k < instrumentCount; ++k) {
            before[k] = s.byInstrument[k].size();
        }
        const std::size_t dropOutsBefore = s.dropOuts.size();
        if (section) {
            section->write(writing);
        } else {
            plainSection(writing, writing.from, writing.to);
        }
        for (int k = 0; k < instrumentCount; ++k) {
            std::vector<Note>& notes = s.byInstrument[k];
            notes.erase(std::remove_if(
                            notes.begin() + before[k], notes.end(),
                            [&](const Note& n) { return n.start < writing.from || n.start >= writing.to; }),
                        notes.end());
            for (auto n = notes.begin() + before[k]; n != notes.end(); ++n) {
                n->length = std::min(n->length, writing.to - n->start);
            }
        }
        s.dropOuts.erase(std::remove_if(s.dropOuts.begin() + dropOutsBefore, s.dropOuts.end(),
                                        [&](const std::pair<double, double>& d) {
                                            return d.second < writing.from || d.second >= writing.to;
                                        }),
                         s.dropOuts.end());
        i = last + 1;
    }
    // A squeezed part can give its phrases out of order.
    std::sort(writing.phraseStarts.begin(), writing.phraseStarts.end());
    writing.phraseStarts.erase(std::unique(writing.phraseStarts.begin(), writing.phraseStarts.end()),
                               writing.phraseStarts.end());
    movePhrases(s, writing.phraseStarts, parts.endBar());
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
