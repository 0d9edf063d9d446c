// SPDX-License-Identifier: MIT
#pragma once

// The chords of the piece, bar by bar, and how each is voiced for bass, pads and arpeggios.

namespace zorvik {

struct Chord {
    int bass;   // MIDI root for the bass, between A1 and G2
    int pad[4]; // close voicing around middle C
    int arp[4]; // ascending chord tones for arpeggios and plucks
};

// The chord that sounds during the given bar (fractions allowed).
const Chord& chordAt(double bar);

} // namespace zorvik
