// SPDX-License-Identifier: MIT
#pragma once

// The words of the two word scenes, sung: every display slot gets its word, on the grid the show displays
// it on, spoken by espeak-ng and vocoded onto a melody in the key of the piece.

#include "audio_buffer.h"

#include <vector>

namespace zorvik {

// One word on screen: from its first millisecond of music clock for as many milliseconds as it stays.
struct WordSlot {
    int startMs;
    int lengthMs;
    const wchar_t* word;
    int note; // MIDI note it is sung on
};

// The entry of a word table the show displays at a music clock, or -1 outside the word windows.
int galleryWordAt(int clockMs);
int treeWordAt(int clockMs);

std::vector<WordSlot> wordSlots();

// Whether a slot's word is sung: a slot too short for a word (the scene's last moment, where the silence
// before the next hit would cut it to a fragment) shows its word unsung.
bool isSung(const WordSlot& slot);

// Adds every sung word to the buffer; throws std::runtime_error if the speech synthesizer is missing.
void singWords(StereoBuffer& out);

} // namespace zorvik
