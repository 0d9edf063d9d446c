// SPDX-License-Identifier: MIT
#pragma once

// The chords of the piece, bar by bar, and how each is voiced for bass, pads and arpeggios.

#include "part_bars.h"

#include <vector>

namespace zorvik {

struct Chord {
    int bass;   // MIDI root for the bass, between A1 and G2
    int pad[4]; // close voicing around middle C
    int arp[4]; // ascending chord tones for arpeggios and plucks
};

// Each part's progressions laid from its own start (or towards its end, where they lead into the next
// part), so that the chords move with the parts.
class Harmony {
  public:
    explicit Harmony(const PartBars& parts);
    // The chord that sounds during the given bar (fractions allowed).
    const Chord& at(double bar) const;

  private:
    struct Span {
        int firstBar;
        int endBar;
        int barsPerChord;
        std::vector<const Chord*> chords;
    };
    std::vector<Span> spans;
};

} // namespace zorvik
