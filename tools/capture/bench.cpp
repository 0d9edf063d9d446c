// SPDX-License-Identifier: MIT
#include "bench.h"

#include "bench_figures.h"
#include "bench_floors.h"
#include "bench_start_floor.h"
#include "bench_start_steps.h"
#include "frame_plan.h"
#include "log_receiver.h"
#include "offline_show.h"
#include "options.h"
#include "progress.h"

#include "core/frame_clock.h"
#include "platform/device_setup.h"
#include "platform/globals.h"
#include "platform/player/monotonic.h"
#include "platform/player/wmp3.h"
#include "platform/temporary_path.h"
#include "show/frame.h"
#include "show/options.h"
#include "show/show_run.h"
#include "timeline/timeline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Times the show by starting this program again, one child process per measurement, and writes the
// results as Markdown. runBench is the parent: it calls runPart for each frame size, then for
// alternating floor and demo starts, and prints the medians last. In the child, runBenchPart picks
// framesPart, startPart or startFloorPart from the arguments. Table rows reach the reader through
// the standard output that the child inherits, while the start totals go through a temporary tally
// file that the parent reads back.
extern char** environ;

namespace zorvik {
namespace {

// The parent puts this first in a child's arguments and isBenchPart tests for it, so both sides
// must share it.
constexpr const char* partOption = "--bench-part";
constexpr int startRuns = 5;
// One frame of the fill floor after every so many frames of the show (and after each span's last).
constexpr long floorEvery = 10;

// Both times are in nanoseconds: readings 2500000 apart give 2.5.
double msBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / 1e6;
}

// Standard output is the report's; the show's own prints (the stem trace) go nowhere.
std::FILE* takeReport() {
    std::fflush(stdout);
    // The duplicate descriptor stays on the real output when freopen below points stdout at
    // /dev/null. The caller owns the stream and has to close it, which also writes out its buffer.
    std::FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("zorvik-capture: the show's own output stays in the report: /dev/null");
    return report;
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the 1024. It is the peak of the whole process up
    // to this call.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        // The first match is enough, as the file repeats the line for each processor. The name
        // starts two characters after the colon, past the space.
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown processor";
}

// Starts this program again with the arguments and waits for it. Empty when it ended with status 0.
std::string runPart(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // This link names the running binary whatever the working directory or the name it was started
    // by.
    std::string program = "/proc/self/exe";
    argv.push_back(program.data());
    // argv wants writable strings and args is const, so copies are made. They must outlive the
    // spawn and must not move once their pointers are taken.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The child writes to the same output, so buffered text has to go out first or the report
    // would come out in the wrong order.
    std::fflush(stdout);
    pid_t child = 0;
    // posix_spawn returns the error number instead of setting errno. With no file actions given,
    // the child inherits standard output and standard error.
    if (const int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ))
        return std::string("cannot start: ") + std::strerror(error);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::string("lost: ") + std::strerror(errno);
    }
    // A child ended by a signal has no exit status, so this test comes before WEXITSTATUS is read.
    if (WIFSIGNALED(status))
        return std::string("ended by ") + strsignal(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "ended with status " + std::to_string(WEXITSTATUS(status));
    return "";
}

// frameMs and clocks grow together, one entry each per frame, so an index into one is valid in the
// other.
struct SpanFrames {
    std::vector<double> frameMs;
    double ownMs = 0;
    double allMs = 0;
    std::vector<int> clocks;     // the music clock of each frame
    std::vector<double> floorMs; // the fill floor's frames drawn among the span's
};

// Expects one entry for each of the scenePartCount parts, in the order of sceneParts. A span
// without frames prints as zeros.
void printFrameTable(std::FILE* report, const std::vector<SpanFrames>& spans, double emptyMs) {
    std::fprintf(report,
                 "| bars | scene | frames | median ms | p95 ms | p99 ms | worst ms | worst at s | hitches | "
                 "fps at median | fill floor ms | median / fill floor | own code |\n");
    std::fprintf(report, "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::vector<double> allFloors;
    for (std::size_t i = 0; i < scenePartCount; ++i) {
        const SpanFrames& span = spans[i];
        const Percentiles p = percentiles(span.frameMs);
        const double floorMs = percentiles(span.floorMs).median;
        allFloors.insert(allFloors.end(), span.floorMs.begin(), span.floorMs.end());
        // For an empty span this is end(), hence the clock of 0 below. With times 4, 9 and 5 the
        // offset is 1, which picks the second frame's clock.
        const auto slowest = std::max_element(span.frameMs.begin(), span.frameMs.end());
        const int worstClock =
            slowest == span.frameMs.end() ? 0 : span.clocks[slowest - span.frameMs.begin()];
        std::fprintf(
            report,
            "| %s | %s | %zu | %.1f | %.1f | %.1f | %.1f | %.3f | %zu | %.0f | %.1f | %.2f | %.1f %% |\n",
            spanBars(i).c_str(), sceneParts[i].part, span.frameMs.size(), p.median, p.p95, p.p99, p.worst,
            worstClock / 1000.0, hitches(span.frameMs).size(), p.median > 0 ? 1000.0 / p.median : 0.0,
            floorMs, floorMs > 0 ? p.median / floorMs : 0.0,
            span.allMs > 0 ? 100.0 * span.ownMs / span.allMs : 0.0);
    }
    // The median of all floor frames pooled, not of the spans' medians, so a span with more floor
    // frames weighs more.
    const double fillMs = percentiles(allFloors).median;
    std::fprintf(report, "| floor | empty frame | | %.1f | | | | | | %.0f | | | |\n", emptyMs,
                 1000.0 / emptyMs);
    std::fprintf(report,
                 "| floor | fill: one quad, 512×512 picture, all spans | %zu | %.1f | | | | | | %.0f | %.1f "
                 "| 1.00 | |\n",
                 allFloors.size(), fillMs, fillMs > 0 ? 1000.0 / fillMs : 0.0, fillMs);
}

// The whole show at one size on a synthetic clock, every frame drawn in full, after the two floors.
int framesPart(int width, int height, int fps, int showEnd) {
    // Taken before the show opens, so that anything it prints while opening is dropped too.
    std::FILE* report = takeReport();
    std::string error;
    const std::unique_ptr<OfflineShow> show =
        OfflineShow::open({width, height, 1, false}, UnreadFrames::drawInFull, error);
    if (!show) {
        std::fprintf(report, "%dx%d: %s\n", width, height, error.c_str());
        return 1;
    }
    // The empty frame is measured once, up front; the fill floor is kept for the loop, which draws
    // it between the show's frames.
    const double emptyMs = emptyFrameMs(driver);
    FillFloor fillFloor(driver);

    std::vector<SpanFrames> spans(scenePartCount);
    long frames = 0;
    while (frameClock(frames, fps) < showEnd)
        ++frames;
    Progress progress(frames, 0, stderr);
    for (long k = 0; k < frames; ++k) {
        const int clock = frameClock(k, fps);
        FrameLaps laps;
        bool open = true;
        // The result of draw comes out through open, because the timed function returns nothing.
        // When it is false the loop ends and this frame is left out of the figures.
        const double ms = timeFrameMs([&] { open = show->draw(clock, nullptr, &laps); });
        if (!open)
            break;
        const std::size_t spanIndex = benchSpanOf(clock);
        // For profiles: perf record -k CLOCK_MONOTONIC stamps its samples on the same clock.
        if (k == 0 || spanIndex != benchSpanOf(frameClock(k - 1, fps)))
            std::fprintf(stderr, "zorvik-capture: %s %s begins at %.6f s of CLOCK_MONOTONIC\n",
                         spanBars(spanIndex).c_str(), sceneParts[spanIndex].part,
                         static_cast<double>(monotonicNs()) / 1e9);
        SpanFrames& span = spans[spanIndex];
        span.frameMs.push_back(ms);
        span.clocks.push_back(clock);
        // Laps are in nanoseconds: 1500000 and 500000 add 2 ms, which is 20 % of a frame that took
        // 10 ms.
        span.ownMs += static_cast<double>(laps.timelineNs + laps.growthNs) / 1e6;
        span.allMs += ms;
        // The last frame has no successor and names its own span. With floorEvery at 10, frame 9
        // is followed by a floor frame, and frame 12 only if frame 13 opens another span. The
        // floor's time stays out of allMs.
        const std::size_t nextSpan = k + 1 < frames ? benchSpanOf(frameClock(k + 1, fps)) : spanIndex;
        if (floorFrameFollows(k, spanIndex, nextSpan, floorEvery))
            span.floorMs.push_back(fillFloor.frameMs());
        progress.update(true);
    }
    progress.finish();

    std::fprintf(report, "\n### %dx%d\n\n", width, height);
    std::fprintf(report,
                 "Renderer: %s. Frames on a clock of %d per second of music, each drawn in full and waited "
                 "for (glFinish); a frame of the fill floor after every %ld and after each span's last, each "
                 "span set against the median of its own. Hitches: frames slower than twice the median of "
                 "their 30 nearest frames of the span, plus 5 ms.\n\n",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), fps, floorEvery);
    printFrameTable(report, spans, emptyMs);
    std::fprintf(report, "\nPeak resident memory of the run: %.0f MB\n", peakResidentMb());
    std::fclose(report);
    return 0;
}

// The demo's own start, full screen on the desktop, up to its first frame of music; spawnedAt is the
// monotonic time at which the benchmark started this process.
// Each start adds its total to the tally file, for the medians printed after the runs.
void tally(const std::string& path, const char* what, double ms) {
    // Opened to append and closed each time, because separate processes add to the same file in
    // turn. A line looks like "demo 1234.567".
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
        std::fprintf(file, "%s %.3f\n", what, ms);
        std::fclose(file);
    }
}

// Without a window or without music it reports the reason, returns 1 and adds nothing to the
// tally.
int startPart(std::int64_t spawnedAt, const std::string& tallyPath) {
    const std::int64_t entered = monotonicNs();
    std::vector<StartMark> marks;
    // Room for 16 marks up front, so that adding them does not reallocate in the middle of the
    // timed start.
    marks.reserve(16);
    marks.push_back({"", spawnedAt, 0, 0, 0});
    marks.push_back(markNow("to main"));
    std::FILE* report = takeReport();
    std::int64_t windowReady = 0;
    std::int64_t sceneBuilt = 0;
    WMp3 player;
    const StartedShow show =
        startShow(createFullScreenDemoDevice, &captureLogReceiver, &player, [&](StartStage stage) {
            (stage == StartStage::deviceReady ? windowReady : sceneBuilt) = monotonicNs();
            if (stage == StartStage::deviceReady) {
                marks.push_back(markNow("window and GL"));
                recordStartSteps(&marks);
            }
        });
    // The call in the callback passed the address of a local vector, so this one comes before the
    // error returns that end the vector's life.
    recordStartSteps(nullptr);
    if (!show.timeline) {
        std::fprintf(report, "start-up: cannot open a full-screen OpenGL window\n");
        return 1;
    }
    if (!show.musicError.empty()) {
        std::fprintf(report, "start-up: the music did not start (%s)\n", show.musicError.c_str());
        return 1;
    }
    const std::int64_t soundOut = monotonicNs();
    marks.push_back(markNow("music until sound"));
    FrameClock clock;
    playFrame(*show.timeline, clock, static_cast<int>(player.GetPosition()));
    // Without this wait the time could be taken while the renderer is still working on the frame.
    glFinish();
    const std::int64_t firstFrame = monotonicNs();
    marks.push_back(markNow("first frame"));
    // Asked again once the time is taken: the size the device was asked for, whatever a window manager made
    // of its window since.
    const irr::core::dimension2d<irr::u32> size = desktopSize();
    // After the total, each column is the gap between two neighbouring times, from spawnedAt to
    // firstFrame, so the five gaps add up to the total.
    std::fprintf(report, "| demo | %ux%u | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f |\n", size.Width,
                 size.Height, msBetween(spawnedAt, firstFrame), msBetween(spawnedAt, entered),
                 msBetween(entered, windowReady), msBetween(windowReady, sceneBuilt),
                 msBetween(sceneBuilt, soundOut), msBetween(soundOut, firstFrame));
    std::fclose(report);
    tally(tallyPath, "demo", msBetween(spawnedAt, firstFrame));
    tallySteps(tallyPath, marks);
    // As the demo leaves: at once, the desktop as it was.
    leaveAtOnce(0);
}

int startFloorPart(std::int64_t spawnedAt, const std::string& tallyPath) {
    std::FILE* report = takeReport();
    const double ms = measureStartFloor(spawnedAt, report);
    std::fclose(report);
    // A negative time means that nothing was measured. The reason is already in the report, so the
    // tally stays untouched.
    if (ms < 0)
        return 1;
    tally(tallyPath, "floor", ms);
    return 0;
}

// The medians of the tallied starts: the demo's, the floor's and what the demo takes beyond the floor.
void printStartMedians(const std::string& tallyPath) {
    std::vector<double> demo;
    std::vector<double> floor;
    std::ifstream file(tallyPath);
    std::string what;
    double ms = 0;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        // The same file is handed to tallySteps, so a line counts only when it parses as a word
        // and a number and the word is one of these two.
        if (fields >> what >> ms && (what == "demo" || what == "floor"))
            (what == "demo" ? demo : floor).push_back(ms);
    }
    // What is printed as the excess is the difference of two medians, not the median of each run's
    // difference: 900 and 200 give 700. Without any starts a median is 0.
    const double demoMs = percentiles(demo).median;
    const double floorMs = percentiles(floor).median;
    std::printf("\nMedians: first frame of music %.0f ms (%zu starts), floor %.0f ms (%zu starts); the demo "
                "takes %.0f ms beyond the floor.\n",
                demoMs, demo.size(), floorMs, floor.size(), demoMs - floorMs);
}

} // namespace

bool isBenchPart(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == partOption;
}

// Does not look at args[0] again, so ask isBenchPart first. The argument counts are exact, and
// arguments that fit no part give status 2.
int runBenchPart(const std::vector<std::string>& args, int showEnd) {
    if (args.size() == 4 && args[1] == "start")
        return startPart(std::strtoll(args[2].c_str(), nullptr, 10), args[3]);
    if (args.size() == 4 && args[1] == "floor")
        return startFloorPart(std::strtoll(args[2].c_str(), nullptr, 10), args[3]);
    if (args.size() == 5 && args[1] == "frames") {
        // Joined into one text such as 1280x720, so that pixelSize does the parsing and checking.
        const std::optional<PixelSize> size = pixelSize(args[2] + "x" + args[3]);
        const std::optional<long> fps = wholeNumber(args[4]);
        if (size && fps && *fps >= 1 && *fps <= maxFps)
            return framesPart(size->width, size->height, static_cast<int>(*fps), showEnd);
        std::fprintf(stderr,
                     "zorvik-capture: %s frames takes a width and a height, each 1 to %d, and a frame rate "
                     "from 1 to %d\n",
                     partOption, maxSide, maxFps);
        return 2;
    }
    std::fprintf(stderr, "zorvik-capture: unknown part of the benchmark\n");
    return 2;
}

int runBench(const CaptureOptions& options) {
    const irr::core::dimension2d<irr::u32> screen = desktopSize();
    // A width of 0 means no usable display; nothing has been printed on standard output by then.
    if (screen.Width == 0) {
        std::fprintf(stderr, "zorvik-capture: --bench needs an X display with OpenGL (is DISPLAY set?)\n");
        return 1;
    }
    std::printf("## zorvik-capture --bench\n\n");
    std::printf("Machine: %s, %ld cores; X screen %ux%u.\n", cpuModel().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN), screen.Width, screen.Height);
    for (const BenchSize& size : options.benchSizes) {
        if (static_cast<irr::u32>(size.width) > screen.Width ||
            static_cast<irr::u32>(size.height) > screen.Height)
            std::printf(
                "\nNote: the X screen is smaller than %dx%d; what lies beyond it is drawn but never shown, "
                "so the figures of that size come out low.\n",
                size.width, size.height);
        // The order must match what runBenchPart reads: part, width, height, frame rate.
        const std::string problem = runPart({partOption, "frames", std::to_string(size.width),
                                             std::to_string(size.height), std::to_string(options.fps)});
        if (!problem.empty())
            std::printf("\n%dx%d: the measurement %s.\n", size.width, size.height, problem.c_str());
    }

    std::printf("\n### Start-up\n\nFrom the process start to the first frame of music, %d runs, each after a "
                "start of the floor: a bare window of the same size with an OpenGL context and one cleared "
                "frame shown. ms:\n\n",
                startRuns);
    std::printf("| start | screen | first frame | to main | window and GL | scene and warm-up | music | "
                "first frame alone |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|\n");
    std::string tally = temporaryPath("zorvik-bench-XXXXXX");
    // mkstemp replaces the X's in place, so the string must be writable. Only the name is needed
    // from here on, as the children open the file by path, and the descriptor is closed at once.
    const int tallyFile = mkstemp(tally.data());
    const char* tallyPath = tally.c_str();
    if (tallyFile >= 0)
        close(tallyFile);
    for (int run = 0; run < startRuns; ++run) {
        // Floor and demo take turns, so a machine that slows down over the runs affects both
        // alike.
        for (const char* part : {"floor", "start"}) {
            // The clock is read in the parent just before the spawn, so the child's total includes
            // its own process start. It travels as decimal text.
            const std::string problem = runPart({partOption, part, std::to_string(monotonicNs()), tallyPath});
            if (!problem.empty())
                std::printf("| %s run %d %s | | | | | | | |\n", part, run + 1, problem.c_str());
        }
    }
    // Every child has been waited for, so the tally is complete. It is removed only after both
    // functions have read it.
    printStartMedians(tallyPath);
    printStepMedians(stdout, tallyPath);
    std::remove(tallyPath);
    return 0;
}

} // namespace zorvik
