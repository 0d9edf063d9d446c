// SPDX-License-Identifier: MIT
#include "words.h"

#include "filters.h"
#include "grid.h"
#include "speech.h"
#include "vocoder.h"

#include "core/word_tables.h"
#include "core/word_timing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zorvik {

namespace {

// The melodies the two poems are sung to, one note per table entry. The gallery lines sit on B flat, C, D
// minor and A; the tree phrase on B flat, F, C and D minor, and comes home to D on its last word.
constexpr int galleryNotes[firstWordCount] = {62, 60, 65, 64, 62, 67, 65, 64, 69, 64, 62, 61};
// The walk goes through its four lines five times; the second and the fourth time the voice sings them an
// octave higher, so that a line and its repeat four bars later do not sound the same.
constexpr int galleryPassLift[] = {0, 12, 0, 12, 0};
constexpr int treeNotes[secondWordCount] = {65, 62, 65, 69, 69, 65, 72, 69, 67, 67, 64, 67, 64, 65, 64, 62};

// A word's speech ends a little before its slot does, so that two words never run into each other; only
// their ring overlaps.
constexpr double fillOfSlot = 0.96;
// The shortest slot a word is sung in: a little shorter than the quickest word of either scene (an eighth
// of a bar, 221 ms).
constexpr int shortestSungMs = 200;

} // namespace

int galleryWordAt(int clockMs) {
    return galleryWords.clocks().contains(clockMs) ? galleryWordIndex(clockMs) : -1;
}

int treeWordAt(int clockMs) {
    return treeWords.clocks().contains(clockMs) ? treeWordIndex(clockMs) : -1;
}

std::vector<WordSlot> wordSlots() {
    std::vector<WordSlot> slots;
    // Walk the clock a millisecond at a time, as the show does, and cut wherever the entry changes.
    // passLift: how far each pass through the table is sung above its notes, for passCount passes.
    auto collect = [&](const WordWindow& window, int (*entryAt)(int), const wchar_t* const* table,
                       const int* notes, const int* passLift, int passCount) {
        const ClockSpan clocks = window.clocks();
        int previous = -1, pass = -1;
        for (int c = clocks.first; c < clocks.end; ++c) {
            const int entry = entryAt(c);
            if (entry < 0) {
                previous = -1;
                continue;
            }
            if (entry != previous) {
                // A pass through the table starts wherever its first entry shows again.
                pass += entry == 0 ? 1 : 0;
                const int lift = passLift && pass >= 0 && pass < passCount ? passLift[pass] : 0;
                slots.push_back({c, 0, table[entry], notes[entry] + lift});
            }
            ++slots.back().lengthMs;
            previous = entry;
        }
    };
    collect(galleryWords, galleryWordAt, firstWordTable, galleryNotes, galleryPassLift,
            static_cast<int>(std::size(galleryPassLift)));
    collect(treeWords, treeWordAt, secondWordTable, treeNotes, nullptr, 0);
    return slots;
}

bool isSung(const WordSlot& slot) {
    return slot.lengthMs >= shortestSungMs;
}

void singWords(StereoBuffer& out) {
    Speaker speaker;
    for (const WordSlot& slot : wordSlots()) {
        if (!isSung(slot)) {
            continue;
        }
        const std::vector<float> speech = speaker.speak(slot.word, fillOfSlot * slot.lengthMs / 1000.0);
        const StereoBuffer sung = vocode(speech, slot.note);
        // The plain voice above 2 kHz carries the consonants the vocoder smears; enough of it to hear every
        // s and t, too little for its own flat pitch to show.
        Svf crisp(2000.0, 0.7);
        const long start = static_cast<long>(std::ceil(msToSample(slot.startMs)));
        const long end = std::min(out.size(), start + sung.size());
        for (long i = start; i < end; ++i) {
            const long k = i - start;
            const double dry = k < static_cast<long>(speech.size()) ? crisp.highPass(speech[k]) * 0.3 : 0.0;
            out.add(i, sung.left[k] + dry, sung.right[k] + dry);
        }
    }
}

} // namespace zorvik
