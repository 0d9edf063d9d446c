// SPDX-License-Identifier: MIT
#pragma once

// The words of the two word scenes. The timeline shows them and the soundtrack composer sings them; both
// read this one header, so what is shown and what is heard cannot drift apart. Every word is upper-case
// A to Z (no umlauts, so a title font drawn for plain ASCII shows them all) and at most five letters
// long, which is what the word billboard's size was made for.

namespace zorvik {

// The gallery walk, four lines of three words, entry 3 * line + word:
// "Bild an Bild, Wand an Wand, sieh das Licht leuchten still."
// LEUCH and TEN are the two syllables of one word, shown one after the other.
inline constexpr int firstWordCount = 12;
inline constexpr const wchar_t* firstWordTable[firstWordCount] = {
    L"BILD",  L"AN",  L"BILD",  // line 0
    L"WAND",  L"AN",  L"WAND",  // line 1
    L"SIEH",  L"DAS", L"LICHT", // line 2
    L"LEUCH", L"TEN", L"STILL", // line 3
};

// Which word of the line shows in each eighth of a word bar: the first for three eighths, the second for
// one, the third for the last four.
inline constexpr int wordInLine[8] = {0, 0, 0, 1, 2, 2, 2, 2};

// The branching tree: "Ast und Ast und Zweig und Blatt und der Wipfel ragt in Wind und Licht."
// WIP and FEL are the two syllables of one word; entries 1, 3, 5 and 7 are the same word.
inline constexpr int secondWordCount = 16;
inline constexpr const wchar_t* secondWordTable[secondWordCount] = {
    L"AST", L"UND", L"AST", L"UND",  L"ZWEIG", L"UND",  L"BLATT", L"UND",
    L"DER", L"WIP", L"FEL", L"RAGT", L"IN",    L"WIND", L"UND",   L"LICHT",
};

// The entry of the second table shown in each eighth of a four-bar phrase: a one-eighth pickup, pairs of
// eighths, the quick first syllable, and the last word held for five eighths.
inline constexpr int eighthToWord[32] = {0, 1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,
                                         9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 15, 15, 15};

} // namespace zorvik
