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

// Runs the show from one constant table in which each row joins two clock bounds to a function on
// the cue context. Static assertions check the table while compiling, because the counter that
// limits a cue to one firing works only if cue starts are in order and have no end. On each call
// runSchedule walks the rows from top to bottom, calls the actions that are due and reports their
// numbers. Later rows use nodes that earlier ones may have made a moment before, so row order is
// part of the behaviour. The lookup functions read the same table without running it.
enum class Kind { oneShot, window, everyFrame };

// A row's number is its place in the table, from 1. A one-shot cue's gate follows from its place among the
// cues: the nth cue (from 0) fires while the counter is below 10 n + 1, so the cues carry 1, 11, 21, ...
struct Row {
    // runSchedule asks only whether a row is a cue; windows and every-frame rows differ in their
    // bounds alone.
    Kind kind;
    Bound start;
    Bound end;
    // A plain function pointer carries no arguments, so a stroke's numbers are template arguments,
    // and rows with equal ones, such as the two of moveShards<8, -1, 100>, share one address.
    Action action;
};

constexpr Kind cue = Kind::oneShot;
constexpr Kind window = Kind::window;
constexpr Kind always = Kind::everyFrame;

// Bar numbers, not milliseconds: swingPlaneFrom<firstPlane> hands its value to swingPlane, which
// multiplies it by bar.
constexpr int litSphere = partStart(Part::litSphere);
constexpr int shards = partStart(Part::shards);
constexpr int firstPlane = partStart(Part::firstPlane);
constexpr int secondPlane = partStart(Part::secondPlane);
constexpr int thirdPlane = partStart(Part::thirdPlane);
constexpr int gallery = partStart(Part::gallery);
constexpr int stem = partStart(Part::stem);
constexpr int tree = partStart(Part::tree);
constexpr int flock = partStart(Part::flock);
constexpr const int* hit = shatterBars;

// The tree's words cue fires 75 ms after the tree's words bar (c - 75 >= that bar); the window that shows
// them opens one millisecond later (c - 75 > it).
// clang-format off
constexpr Row schedule[] = {
    // kind  start                   end                                 action (row 1 first)
    {cue,    after(retitleBar),      unbounded,                          retitleZeigt},
    {cue,    after(unfoldTitleBar),  unbounded,                          unfoldTitle},
    {window, after(shrinkTitleBar),  before(shards),                     shrinkTitle},
    {cue,    after(litSphere),       unbounded,                          dropTitle},
    {cue,    after(thirdPictureBar), unbounded,                          dressInThirdPicture},
    {cue,    after(shards),          unbounded,                          shatterSphere},
    {window, after(shards),          before(partEnd(Part::shards)),      followSphereTurn},
    {window, after(hit[0]),          before(hit[1]),                     moveShards<0, +1, 100>},
    {window, after(hit[1]),          through(hit[2]),                    moveShards<3, -1, 50>},
    {window, after(hit[2]),          through(hit[3]),                    holdShardsAtRest},
    {window, after(hit[3]),          through(hit[4]),                    moveShards<4, +1, 100>},
    {window, after(hit[4]),          before(hit[5]),                     moveShards<8, -1, 100>},
    {window, after(hit[5]),          before(hit[6]),                     moveShards<8, -1, 100>},
    {window, after(hit[6]),          through(hit[7]),                    moveShards<12, +1, 100>},
    {cue,    after(firstPlane),      unbounded,                          raiseFirstPlane},
    {window, after(firstPlane),      before(partEnd(Part::firstPlane)),  swingPlaneFrom<firstPlane>},
    {cue,    after(secondPlane),     unbounded,                          raiseSecondPlane},
    {window, after(secondPlane),     before(partEnd(Part::secondPlane)), stepAndSpinPlane},
    {cue,    after(thirdPlane),      unbounded,                          raiseThirdPlane},
    {window, after(thirdPlane),      before(partEnd(Part::thirdPlane)),  swingPlaneFrom<thirdPlane>},
    {cue,    from(gallery),          unbounded,                          openGalleryWalk},
    {window, galleryWords.start,     galleryWords.end,                   showGalleryWords},
    {cue,    from(stem),             unbounded,                          openStemScene},
    {window, from(stem),             before(partEnd(Part::stem)),        followStem},
    {cue,    from(tree),             unbounded,                          openTreeScene},
    {window, from(tree),             before(partEnd(Part::tree)),        circleTree},
    {cue,    from(treeWordsBar, 75), unbounded,                          addTreeWords},
    {window, after(flock),           unbounded,                          followFlock},
    {window, treeWords.start,        treeWords.end,                      showTreeWords},
    {cue,    from(flock),            unbounded,                          openFlockScene},
    {always, unbounded,              unbounded,                          turnSkyDome},
    {always, unbounded,              unbounded,                          sinkLitSphere},
};
// clang-format on

constexpr int scheduleRowCount = sizeof(schedule) / sizeof(schedule[0]);

// A one-shot cue fires once from its start on; a slip in editing the table must not compile.
constexpr bool cuesOpenEnded() {
    // With an end, a frame could jump past a cue and leave the counter 10 short. The next cue
    // would then find the counter below its gate twice and fire on two frames.
    for (const Row& row : schedule)
        if (row.kind == cue && (row.start.test == Bound::none || row.end.test != Bound::none))
            return false;
    return true;
}

// A cue whose start came before an earlier cue's could not fire in table order.
constexpr bool cueStartsNeverDecrease() {
    // Say the first cue (gate 1) started at 100 ms and the second (gate 11) at 50 ms. The second
    // would fire on two frames, taking the counter from 0 to 20, and the first would then be shut
    // out for good. Equal starts pass.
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

// Nothing in runSchedule treats these rows specially, so it is the lack of bounds that makes them
// run on every frame.
constexpr bool everyFrameRowsUnbounded() {
    for (const Row& row : schedule)
        if (row.kind == always && (row.start.test != Bound::none || row.end.test != Bound::none))
            return false;
    return true;
}

// Row n is kept in bit n of a 64-bit word. Bit 0 stays unused, and a row 64 would shift by the
// full width, which is undefined.
static_assert(scheduleRowCount < 64, "RowsRun holds rows 1 to 63");
static_assert(cuesOpenEnded(), "every one-shot cue has a start and no end");
static_assert(cueStartsNeverDecrease(), "cue starts never decrease down the table");
static_assert(everyFrameRowsUnbounded(), "every-frame rows have no time bounds");
// Every scene part after the first opens with a cue, and every bar the music answers is the start of a row:
// the benchmark and the tests stop where the show changes, and the music marks where it does.
constexpr bool opensOn(int barNumber, bool cueOnly) {
    // The division finds the bar a start falls in, and the remainder must lie in that bar's first
    // eighth. A start shortly after the bar line therefore counts, while one just before it
    // belongs to the previous bar.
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

// Windows count here, unlike in partsOpenOnCues, because shatter bars such as hit[1] begin a
// stroke's window and no cue.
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

// Counting up from 1 gives the rows in table order, which is also the order they acted in.
std::vector<int> RowsRun::list() const {
    std::vector<int> rows;
    for (int row = 1; row <= scheduleRowCount; ++row)
        if (contains(row))
            rows.push_back(row);
    return rows;
}

// nth goes down only on a row whose action matches, because the comparison before it
// short-circuits. For moveShards<8, -1, 100>, nth 0 gives row 12 and nth 1 gives row 13.
int rowOf(Action action, int nth) {
    for (int row = 1; row <= scheduleRowCount; ++row)
        if (schedule[row - 1].action == action && nth-- == 0)
            return row;
    throw std::out_of_range("no such row in the schedule");
}

// A cue's index in this list gives its gate: index 2 is row 4, with gate 21.
std::vector<int> cueRows() {
    std::vector<int> rows;
    for (int row = 1; row <= scheduleRowCount; ++row)
        if (schedule[row - 1].kind == cue)
            rows.push_back(row);
    return rows;
}

// The span tells when the bounds admit the row, not when it acts: a cue's span has no end, though
// the cue fires once.
ClockSpan rowClocks(int row) {
    if (row < 1 || row > scheduleRowCount)
        throw std::out_of_range("no schedule row " + std::to_string(row));
    const Row& r = schedule[row - 1];
    return clocksBetween(r.start, r.end);
}

RowsRun runSchedule(CueContext& ctx, int& cueCounter) {
    RowsRun run;
    const int c = ctx.clock;
    int gate = 1;
    for (int number = 1; number <= scheduleRowCount; ++number) {
        const Row& row = schedule[number - 1];
        const bool isCue = row.kind == cue;
        // The gate moves on before the bounds are tested, so a cue that is not yet due still takes
        // up its place and the gates below it stay the same on every frame.
        const int rowGate = gate;
        gate += isCue ? 10 : 0;
        if (!row.start.admits(c) || !row.end.admits(c))
            continue;
        if (isCue) {
            // If the first frame lands after the third cue's start, the counter goes 0, 10, 20, 30
            // against gates 1, 11 and 21, and all three fire in that pass. On the next frame 30 is
            // past each of those gates.
            if (cueCounter >= rowGate)
                continue;
            // Counted before the action runs, so a cue whose action throws is not tried again on a
            // later call.
            cueCounter += 10;
        }
        // Rows further down rely on this call having finished: shatterSphere in row 6 makes the
        // node that followSphereTurn in row 7 turns on the same frame.
        row.action(ctx);
        run.add(number);
    }
    return run;
}

} // namespace zorvik
