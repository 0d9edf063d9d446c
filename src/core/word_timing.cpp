// SPDX-License-Identifier: MIT
#include "core/word_timing.h"

#include "core/word_tables.h"

namespace zorvik {

namespace {

constexpr int wordStep = bar / 8; // 221: the gallery grid drifts 7 ms per bar against the music

} // namespace

int galleryWordIndex(int clock) {
    const int t = clock - 250;
    const int eighth = (t % (8 * wordStep)) / wordStep;
    const int line = (t % (32 * wordStep)) / (8 * wordStep);
    return (3 * line + wordInLine[eighth]) % firstWordCount;
}

int phraseEighth(int clock) {
    const int r = (clock - 75 - treeWordsBar * bar) % (4 * bar);
    return static_cast<int>(r / (bar / 8.0));
}

int treeWordIndex(int clock) {
    return eighthToWord[phraseEighth(clock)];
}

} // namespace zorvik
