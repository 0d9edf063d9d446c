// SPDX-License-Identifier: MIT
#pragma once

// One event of the score and the samples it covers.

#include "audio_buffer.h"

namespace zorvik {

struct Note {
    double start;    // bars from the top of the piece
    double length;   // bars the key is held
    double pitch;    // MIDI note number; drums ignore it or read it as a tuning
    double velocity; // 0 to 1
    int variant = 0; // a voice-specific choice (closed or open hat, which word, ...)
};

// The samples a sound of the given length (seconds, tail included) covers in a buffer: from the first sample
// on or after its exact start, which lies `lag` seconds after that start.
struct NoteSpan {
    long first;
    long end;
    double lag;
};

NoteSpan noteSpan(double startBars, double seconds, long bufferSize);

// 1 until the last 5 ms of a span, then down to 0: a sound cut at the end of its span stops without a click.
double spanFade(const NoteSpan& span, long i);

// Seconds the key of a note is held.
double gateSeconds(const Note& note);

// Equal-power pan: -1 left, 0 centre, 1 right; returns the left and right gains.
struct PanGains {
    double left;
    double right;
};
PanGains panGains(double pan);

} // namespace zorvik
