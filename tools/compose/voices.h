// SPDX-License-Identifier: MIT
#pragma once

// The instruments. Each renders one note into a buffer, adding to what is there; the mixer gives every
// instrument a buffer of its own.

#include "note.h"

namespace zorvik {

// Drums (drum_voices.cpp).
void renderKick(const Note& note, StereoBuffer& out);
void renderSnare(const Note& note, StereoBuffer& out); // variant 1: rim shot
void renderClap(const Note& note, StereoBuffer& out);
void renderHat(const Note& note, StereoBuffer& out); // variant 0 closed, 1 open, 2 shaker
void renderCrash(const Note& note, StereoBuffer& out);
void renderTom(const Note& note, StereoBuffer& out); // pitch: the drum's tuning

// Pitched voices (synth_voices.cpp).
void renderBass(const Note& note, StereoBuffer& out);  // variant 1: slow, wide
void renderPad(const Note& note, StereoBuffer& out);   // variant 1: soft pulse pad
void renderPluck(const Note& note, StereoBuffer& out); // variant: position in the stereo field, 0 to 4
void renderLead(const Note& note, StereoBuffer& out);
void renderStab(const Note& note, StereoBuffer& out);

// Bell-like voices by frequency modulation (fm_voices.cpp).
void renderBell(const Note& note, StereoBuffer& out);
void renderPiano(const Note& note, StereoBuffer& out);

// Plucked string by a delay line (string_voice.cpp): the growing stem's steps.
void renderString(const Note& note, StereoBuffer& out);

// Transitions (fx_voices.cpp).
void renderRiser(const Note& note, StereoBuffer& out);  // rises over the note's length and stops at its end
void renderImpact(const Note& note, StereoBuffer& out); // sub drop and thump of a hit
void renderFall(const Note& note, StereoBuffer& out);   // falling noise after a hit

// A band-limited click centred on the note's exact start, for checking the grid (fx_voices.cpp).
void renderClick(const Note& note, StereoBuffer& out);

} // namespace zorvik
