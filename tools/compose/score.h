#pragma once

// What the arrangement writes and the mixer plays: the notes of every instrument and the slow curves that
// move the filters.

#include "note.h"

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
    Curve(std::initializer_list<std::pair<double, double>> points) : points(points) {}
    double at(double bar) const;

  private:
    std::vector<std::pair<double, double>> points;
};

struct Score {
    std::vector<Note>& notes(Instrument i) { return byInstrument[static_cast<int>(i)]; }
    const std::vector<Note>& notes(Instrument i) const { return byInstrument[static_cast<int>(i)]; }
    void add(Instrument i, const Note& note) { notes(i).push_back(note); }

    std::vector<Note> byInstrument[instrumentCount];
    Curve padCutoff;
    Curve pluckCutoff;
    Curve padLevel; // linear gain
};

} // namespace zorvik
