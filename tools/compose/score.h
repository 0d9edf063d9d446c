// SPDX-License-Identifier: MIT
#pragma once

// What the arrangement writes and the mixer plays: the notes of every instrument and the curves that move
// each channel's filter, level and sends.

#include "note.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zorvik {

enum class Instrument {
    Kick,
    Snare,
    Clap,
    Hat,
    Crash,
    Tom,
    Bass,
    Pad,
    Pluck,
    Lead,
    Stab,
    Bell,
    Piano,
    String,
    Riser,
    Impact,
    Fall,
    Click,
};
constexpr int instrumentCount = 18;

// A value over time given at a few bars and interpolated between them, geometrically (the curves carry
// frequencies, which the ear hears on a log scale). Before the first point and after the last it holds.
class Curve {
  public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<double, double>> barsAndValues) : points(barsAndValues) {}
    double at(double bar) const;
    bool empty() const { return points.empty(); }
    // Adds a point among the others by its bar, after any at the same bar.
    void add(double bar, double value) {
        points.emplace(
            std::upper_bound(points.begin(), points.end(), bar,
                             [](double b, const std::pair<double, double>& p) { return b < p.first; }),
            bar, value);
    }

  private:
    std::vector<std::pair<double, double>> points;
};

// The moving settings of one channel; an empty curve leaves its setting alone.
struct Automation {
    Curve cutoff; // hertz of a low pass over the channel
    Curve gain;   // linear, on top of the channel's fixed gain
    Curve sends;  // linear, on the channel's reverb and echo sends
};

struct Score {
    std::vector<Note>& notes(Instrument i) { return byInstrument[static_cast<int>(i)]; }
    const std::vector<Note>& notes(Instrument i) const { return byInstrument[static_cast<int>(i)]; }
    void add(Instrument i, const Note& note) { notes(i).push_back(note); }
    Automation& automation(Instrument i) { return automations[static_cast<int>(i)]; }
    const Automation& automation(Instrument i) const { return automations[static_cast<int>(i)]; }

    std::vector<Note> byInstrument[instrumentCount];
    Automation automations[instrumentCount];
    // The level of all the music together, bar by bar: the arc of the piece.
    Curve level;
    // Gaps in the whole mix, tails and all: (first bar, end bar), for the silence before a hit.
    std::vector<std::pair<double, double>> dropOuts;
};

} // namespace zorvik
