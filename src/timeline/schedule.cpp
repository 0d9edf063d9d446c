// SPDX-License-Identifier: MIT
#include "timeline/schedule.h"

#include "timeline/late_scenes.h"
#include "timeline/opening.h"
#include "timeline/planes.h"
#include "timeline/scene_spans.h"
#include "timeline/shards.h"
#include "timeline/words.h"

#include <stdexcept>
#include <string>

namespace zorvik {

namespace {

enum class Kind { oneShot, window, everyFrame };

using Action = void (*)(CueContext&);

struct Row {
    int number;
    Kind kind;
    Bound start;
    Bound end;
    int gate; // one-shot cues only
    Action action;
};

constexpr Kind cue = Kind::oneShot;
constexpr Kind window = Kind::window;
constexpr Kind always = Kind::everyFrame;
constexpr int noGate = 0;

// Row 27 fires 75 ms after bar 80 (c - 75 >= 80 bars is c >= 80 bars + 75); row 29's words come one
// millisecond later (c - 75 > 80 bars).
// clang-format off
constexpr Row schedule[] = {
    // row kind    start               end               gate    action
    {1,  cue,    after(2),           unbounded,        1,      retitleZeigt},
    {2,  cue,    after(4),           unbounded,        11,     unfoldTitle},
    {3,  window, after(6),           before(12),       noGate, shrinkTitle},
    {4,  cue,    after(8),           unbounded,        21,     dropTitle},
    {5,  cue,    after(10),          unbounded,        31,     dressInThirdPicture},
    {6,  cue,    after(12),          unbounded,        41,     shatterSphere},
    {7,  window, after(12),          before(24),       noGate, followSphereTurn},
    {8,  window, after(12),          before(14),       noGate, moveShards<0, +1, 100>},
    {9,  window, after(14),          through(15),      noGate, moveShards<3, -1, 50>},
    {10, window, after(15),          through(16),      noGate, holdShardsAtRest},
    {11, window, after(16),          through(18),      noGate, moveShards<4, +1, 100>},
    {12, window, after(18),          before(20),       noGate, moveShards<8, -1, 100>},
    {13, window, after(20),          before(22),       noGate, moveShards<8, -1, 100>},
    {14, window, after(22),          through(24),      noGate, moveShards<12, +1, 100>},
    {15, cue,    after(24),          unbounded,        51,     raiseFirstPlane},
    {16, window, after(24),          before(28),       noGate, swingPlaneFrom<24>},
    {17, cue,    after(28),          unbounded,        61,     raiseSecondPlane},
    {18, window, after(28),          before(32),       noGate, stepAndSpinPlane},
    {19, cue,    after(32),          unbounded,        71,     raiseThirdPlane},
    {20, window, after(32),          before(36),       noGate, swingPlaneFrom<32>},
    {21, cue,    from(36),           unbounded,        81,     openGalleryWalk},
    {22, window, galleryWords.start, galleryWords.end, noGate, showGalleryWords},
    {23, cue,    from(56),           unbounded,        91,     openStemScene},
    {24, window, from(56),           before(72),       noGate, followStem},
    {25, cue,    from(72),           unbounded,        101,    openTreeScene},
    {26, window, from(72),           before(88),       noGate, circleTree},
    {27, cue,    from(80, 75),       unbounded,        111,    addTreeWords},
    {28, window, after(88),          unbounded,        noGate, followFlock},
    {29, window, treeWords.start,    treeWords.end,    noGate, showTreeWords},
    {30, cue,    from(88),           unbounded,        121,    openFlockScene},
    {31, always, unbounded,          unbounded,        noGate, turnSkyDome},
    {32, always, unbounded,          unbounded,        noGate, sinkLitSphere},
};
// clang-format on

// The gating only works if the table has this shape; a slip in editing it must not compile.
constexpr bool rowsNumberedInOrder() {
    int expected = 1;
    for (const Row& row : schedule)
        if (row.number != expected++)
            return false;
    return true;
}

constexpr bool gatesCountUp() {
    int cueIndex = 0;
    for (const Row& row : schedule) {
        if (row.kind != cue) {
            if (row.gate != noGate)
                return false;
            continue;
        }
        if (row.gate != 10 * cueIndex + 1 || row.start.test == Bound::none || row.end.test != Bound::none)
            return false;
        ++cueIndex;
    }
    return cueIndex == 13;
}

// A cue whose start came before an earlier cue's could not fire in table order.
constexpr bool cueStartsNeverDecrease() {
    int latest = 0;
    for (const Row& row : schedule) {
        if (row.kind != cue)
            continue;
        if (row.start.ms < latest)
            return false;
        latest = row.start.ms;
    }
    return true;
}

constexpr bool everyFrameRowsUnbounded() {
    for (const Row& row : schedule)
        if (row.kind == always && (row.start.test != Bound::none || row.end.test != Bound::none))
            return false;
    return true;
}

static_assert(sizeof(schedule) / sizeof(schedule[0]) == scheduleRowCount, "the schedule has 32 rows");
static_assert(rowsNumberedInOrder(), "rows are numbered 1 to 32 in order");
static_assert(gatesCountUp(), "the 13 cues carry gates 1, 11, ..., 121 in table order; windows carry none");
static_assert(cueStartsNeverDecrease(), "cue starts never decrease down the table");
static_assert(everyFrameRowsUnbounded(), "every-frame rows have no time bounds");
// Every scene part after the first opens with a cue: the benchmark and the tests stop where the show changes.
constexpr bool partsOpenOnCues() {
    for (std::size_t i = 1; i < scenePartCount; ++i) {
        bool opened = false;
        for (const Row& row : schedule)
            opened = opened || (row.kind == cue && row.start.ms == sceneParts[i].fromBar * bar);
        if (!opened || sceneParts[i].fromBar != sceneParts[i - 1].toBar)
            return false;
    }
    return sceneParts[0].fromBar == 0;
}

static_assert(partsOpenOnCues(), "every scene part begins where the last ended, on a cue of the table");
static_assert(schedule[galleryWordsRow - 1].action == showGalleryWords, "the gallery's words row");
static_assert(schedule[treeWordsRow - 1].action == showTreeWords, "the tree's words row");

} // namespace

std::vector<int> RowsRun::list() const {
    std::vector<int> rows;
    for (int row = 1; row <= scheduleRowCount; ++row)
        if (contains(row))
            rows.push_back(row);
    return rows;
}

ClockSpan rowClocks(int row) {
    if (row < 1 || row > scheduleRowCount)
        throw std::out_of_range("no schedule row " + std::to_string(row));
    const Row& r = schedule[row - 1];
    return clocksBetween(r.start, r.end);
}

RowsRun runSchedule(CueContext& ctx, int& cueCounter) {
    RowsRun run;
    const int c = ctx.clock;
    for (const Row& row : schedule) {
        if (!row.start.admits(c) || !row.end.admits(c))
            continue;
        if (row.kind == cue) {
            if (cueCounter >= row.gate)
                continue;
            cueCounter += 10;
        }
        row.action(ctx);
        run.add(row.number);
    }
    return run;
}

} // namespace zorvik
