// SPDX-License-Identifier: MIT
#include "timeline/schedule.h"

#include "core/show_time.h"

#include "timeline/late_scenes.h"
#include "timeline/opening.h"
#include "timeline/planes.h"
#include "timeline/shards.h"
#include "timeline/words.h"

#include <stdexcept>
#include <string>

namespace zorvik {

namespace {

enum class Kind { oneShot, window, everyFrame };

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

constexpr int shards = partStart(Part::shards);
constexpr int firstPlane = partStart(Part::firstPlane);
constexpr int secondPlane = partStart(Part::secondPlane);
constexpr int thirdPlane = partStart(Part::thirdPlane);
constexpr int gallery = partStart(Part::gallery);
constexpr int stem = partStart(Part::stem);
constexpr int tree = partStart(Part::tree);
constexpr int flock = partStart(Part::flock);
constexpr const int* hit = shatterBars;

// Row 27 fires 75 ms after the tree's words bar (c - 75 >= that bar); row 29's words come one millisecond
// later (c - 75 > it).
// clang-format off
constexpr Row schedule[] = {
    // row kind    start                        end                        gate    action
    {1,  cue,    after(retitleBar),             unbounded,                 1,      retitleZeigt},
    {2,  cue,    after(unfoldTitleBar),         unbounded,                 11,     unfoldTitle},
    {3,  window, after(shrinkTitleBar),         before(shards),            noGate, shrinkTitle},
    {4,  cue,    after(partStart(Part::litSphere)), unbounded,             21,     dropTitle},
    {5,  cue,    after(thirdPictureBar),        unbounded,                 31,     dressInThirdPicture},
    {6,  cue,    after(shards),                 unbounded,                 41,     shatterSphere},
    {7,  window, after(shards),                 before(firstPlane),        noGate, followSphereTurn},
    {8,  window, after(hit[0]),                 before(hit[1]),            noGate, moveShards<0, +1, 100>},
    {9,  window, after(hit[1]),                 through(hit[2]),           noGate, moveShards<3, -1, 50>},
    {10, window, after(hit[2]),                 through(hit[3]),           noGate, holdShardsAtRest},
    {11, window, after(hit[3]),                 through(hit[4]),           noGate, moveShards<4, +1, 100>},
    {12, window, after(hit[4]),                 before(hit[5]),            noGate, moveShards<8, -1, 100>},
    {13, window, after(hit[5]),                 before(hit[6]),            noGate, moveShards<8, -1, 100>},
    {14, window, after(hit[6]),                 through(hit[7]),           noGate, moveShards<12, +1, 100>},
    {15, cue,    after(firstPlane),             unbounded,                 51,     raiseFirstPlane},
    {16, window, after(firstPlane),             before(secondPlane),       noGate, swingPlaneFrom<firstPlane>},
    {17, cue,    after(secondPlane),            unbounded,                 61,     raiseSecondPlane},
    {18, window, after(secondPlane),            before(thirdPlane),        noGate, stepAndSpinPlane},
    {19, cue,    after(thirdPlane),             unbounded,                 71,     raiseThirdPlane},
    {20, window, after(thirdPlane),             before(gallery),           noGate, swingPlaneFrom<thirdPlane>},
    {21, cue,    from(gallery),                 unbounded,                 81,     openGalleryWalk},
    {22, window, galleryWords.start,            galleryWords.end,          noGate, showGalleryWords},
    {23, cue,    from(stem),                    unbounded,                 91,     openStemScene},
    {24, window, from(stem),                    before(tree),              noGate, followStem},
    {25, cue,    from(tree),                    unbounded,                 101,    openTreeScene},
    {26, window, from(tree),                    before(flock),             noGate, circleTree},
    {27, cue,    from(treeWordsBar, 75),        unbounded,                 111,    addTreeWords},
    {28, window, after(flock),                  unbounded,                 noGate, followFlock},
    {29, window, treeWords.start,               treeWords.end,             noGate, showTreeWords},
    {30, cue,    from(flock),                   unbounded,                 121,    openFlockScene},
    {31, always, unbounded,                     unbounded,                 noGate, turnSkyDome},
    {32, always, unbounded,                     unbounded,                 noGate, sinkLitSphere},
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
// Every scene part after the first opens with a cue, and every bar the music answers is the start of a row:
// the benchmark and the tests stop where the show changes, and the music marks where it does.
constexpr bool opensOn(int barNumber, bool cueOnly) {
    for (const Row& row : schedule)
        if ((!cueOnly || row.kind == cue) && row.start.test != Bound::none &&
            row.start.ms / bar == barNumber && row.start.ms % bar < bar / 8)
            return true;
    return false;
}

constexpr bool partsOpenOnCues() {
    for (std::size_t i = 1; i < scenePartCount; ++i)
        if (!opensOn(partFromBar(i), true))
            return false;
    return true;
}

constexpr bool musicBarsOpenRows() {
    for (int b : sceneChangeBars)
        if (!opensOn(b, false))
            return false;
    for (int b : shatterBars)
        if (!opensOn(b, false))
            return false;
    return true;
}

static_assert(partsOpenOnCues(), "every scene part after the first begins on a cue of the table");
static_assert(musicBarsOpenRows(), "every bar the music answers begins a row of the table");

} // namespace

std::vector<int> RowsRun::list() const {
    std::vector<int> rows;
    for (int row = 1; row <= scheduleRowCount; ++row)
        if (contains(row))
            rows.push_back(row);
    return rows;
}

int rowOf(Action action, int nth) {
    for (const Row& row : schedule)
        if (row.action == action && nth-- == 0)
            return row.number;
    throw std::out_of_range("no such row in the schedule");
}

std::vector<int> cueRows() {
    std::vector<int> rows;
    for (const Row& row : schedule)
        if (row.kind == cue)
            rows.push_back(row.number);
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
