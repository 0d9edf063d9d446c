// SPDX-License-Identifier: MIT
// zorvik-capture: renders moments of the show, or the whole show with its music, to PNG stills and an
// H.264 video, drawing every frame with the show's own code on a synthetic music clock.

#include "bench.h"
#include "capture_loop.h"
#include "frame_plan.h"
#include "offline_show.h"
#include "options.h"
#include "png_writer.h"
#include "progress.h"
#include "screening_report.h"
#include "split.h"
#include "video_join.h"
#include "video_pipe.h"

#include "core/frame_clock.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/player/mp3_scan.h"
#include "platform/resources.h"
#include "platform/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorvik;

namespace {

constexpr int badCommandLine = 2;
constexpr int failed = 1;
constexpr int hazardFound = 3;

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "zorvik-capture: %s\n", message.c_str());
    if (status == badCommandLine)
        std::fprintf(stderr, "Try 'zorvik-capture --help' for more information.\n");
    return status;
}

std::string checkStillFolder(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return "cannot write stills to " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "cannot write stills to " + folder + ": it is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write stills to " + folder + ": " + std::strerror(errno);
    return "";
}

// The music under the video starts with its first frame and lasts as long as its frames, or up to its own
// end, which the last frame of the show may outlast at a low frame rate.
MusicRange musicUnder(const CaptureOptions& options, int showEnd) {
    const FrameSpan frames = videoFrames(options, showEnd);
    MusicRange range;
    range.from = frameClock(frames.first, options.fps);
    range.length = static_cast<int>(std::min<long long>(frames.count() * 1000 / options.fps,
                                                        showEnd + static_cast<int>(endMargin) - range.from));
    return range;
}

// The length of the show from the embedded music: the first clock it no longer draws. 0, with the reason,
// when there is no music to take it from.
int showEndOfMusic(std::string& error) {
    const ResourceBytes music = findResource("music.mp3", "MP3");
    if (!music) {
        error = "this build has no embedded music (assets/MUSIC.MP3)";
        return 0;
    }
    const Mp3Layout layout = scanMp3(music.data, music.size);
    if (layout.lengthMs() <= endMargin) {
        error = "the embedded music holds no playable MP3 stream";
        return 0;
    }
    return static_cast<int>(layout.lengthMs() - endMargin);
}

// The range a --part draws, or the whole capture, the screening's report to report; the exit status.
int capture(const CaptureOptions& whole, int showEnd, std::FILE* report) {
    const bool range = whole.parts > 0;
    const CaptureOptions options = range ? rangeOptions(whole, showEnd, whole.part, whole.parts) : whole;
    // Which range failed, for the messages of a split render.
    const std::string failedRange =
        range ? describeRange(whole, showEnd, whole.part, whole.parts) + ": " : std::string();

    std::string ffmpeg;
    if (writesVideo(options)) {
        ffmpeg = findOnPath("ffmpeg");
        if (ffmpeg.empty())
            return fail(failed, "ffmpeg is needed for --video but is not on PATH; install it, for example "
                                "with: sudo apt-get install ffmpeg");
        // Before a render of hours, not after it.
        struct stat info;
        if (!whole.force && stat(whole.video.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            return fail(failed, existsMessage(whole.video));
    }
    const ResourceBytes music = findResource("music.mp3", "MP3");
    if (options.join) {
        JoinSettings settings;
        settings.ffmpeg = ffmpeg;
        settings.music = music.data;
        settings.musicSize = music.size;
        settings.musicRange = musicUnder(options, showEnd);
        const std::string error = joinRanges(options, showEnd, settings);
        return error.empty() ? 0 : fail(failed, error);
    }
    if (!options.stills.empty()) {
        if (const std::string error = checkStillFolder(options.stillFolder); !error.empty())
            return fail(failed, error);
    }

    const std::vector<PlannedFrame> plan = planFrames(options, showEnd);
    VideoPipe video;
    if (writesVideo(options)) {
        VideoSettings settings;
        settings.ffmpeg = ffmpeg;
        settings.path = options.video;
        settings.width = options.width;
        settings.height = options.height;
        settings.fps = options.fps;
        // Counted from the options, apart from the plan, so that the check holds the plan to them.
        settings.frames = videoFrames(options, showEnd).count();
        // A range's file is the tool's own, made again whenever the range is drawn again.
        settings.existing = range || options.force ? Existing::replace : Existing::keep;
        settings.range = range;
        // A range's music comes in once, with the join.
        if (!range) {
            settings.music = music.data;
            settings.musicSize = music.size;
            settings.musicRange = musicUnder(options, showEnd);
        }
        if (const std::string error = video.open(settings); !error.empty())
            return fail(failed, failedRange + error);
    }

    std::string error;
    std::unique_ptr<OfflineShow> show = OfflineShow::open(
        {options.width, options.height, options.supersample, true}, UnreadFrames::skipPixels, error);
    if (!show)
        return fail(failed, failedRange + error);

    // A range keeps its progress in a file beside the video while it draws, so that every range can tell how
    // far the whole render has come.
    Progress::Hook hook;
    const std::string status = range ? rangeStatusPath(whole.video, whole.part, whole.parts) : std::string();
    std::optional<RemovedOnDisplayLoss> statusRemovedOnDisplayLoss;
    if (range) {
        statusRemovedOnDisplayLoss.emplace(status);
        hook = [&](long done, long total, double seconds) {
            writeRangeStatus(status, done, total, seconds);
            return wholeProgress(whole, showEnd, whole.parts);
        };
    }
    Picture picture(options.width, options.height);
    std::unique_ptr<Screening> screening;
    if (options.screening)
        screening = std::make_unique<Screening>(options.width, options.height);
    const long read = std::count_if(plan.begin(), plan.end(), readByAnOutput);
    Progress progress(read, static_cast<long>(plan.size()) - read, stderr, hook);
    error = replayFrames(
        *show, plan, picture,
        [&](const PlannedFrame& frame, const Picture& drawn) {
            if (frame.screened)
                screening->add(drawn, frame.clock);
            if (frame.still) {
                if (std::string failure = writePng(stillPath(options.stillFolder, frame.clock), drawn);
                    !failure.empty())
                    return failure;
            }
            return frame.video ? video.write(drawn) : std::string();
        },
        progress);
    if (error.empty() && writesVideo(options))
        error = video.finish();
    if (range)
        std::remove(status.c_str());
    if (!error.empty())
        return fail(failed, failedRange + error);
    if (screening) {
        const std::vector<SecondFigures> seconds = screening->seconds();
        std::fputs(screeningReport({options.width, options.height, options.fps}, seconds).c_str(), report);
        if (!finishOutput(report, "zorvik-capture"))
            return failed;
        if (anyOver(seconds))
            return hazardFound;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    // What a capture had begun is registered where it is made (the partial files, the music's copy, ffmpeg).
    endOnDisplayLoss(
        "zorvik-capture: the connection to the display was lost; nothing half-written is left\n");
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string musicError;
    const int showEnd = showEndOfMusic(musicError);
    if (isBenchPart(args))
        return runBenchPart(args, showEnd);
    const ParsedCommandLine parsed = parseCaptureOptions(args);
    if (parsed.help) {
        std::fputs(captureUsage().c_str(), stdout);
        return finishOutput(stdout, "zorvik-capture") ? 0 : failed;
    }
    if (!parsed.error.empty())
        return fail(badCommandLine, parsed.error);
    if (!showEnd)
        return fail(failed, musicError);
    const CaptureOptions& options = parsed.options;
    if (options.bench)
        return runBench(options);
    // The show writes its stem trace to standard output, which is the demo's to have; a capture says what it
    // does on standard error, and only the screening's report goes where standard output was.
    std::fflush(stdout);
    std::FILE* report = options.screening ? fdopen(dup(STDOUT_FILENO), "w") : nullptr;
    if (options.screening && !report)
        return fail(failed,
                    std::string("cannot keep standard output for the report: ") + std::strerror(errno));
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("zorvik-capture: the show's own output stays on standard output: /dev/null");

    if (const std::string error = checkMoments(options, showEnd); !error.empty())
        return fail(badCommandLine, error);
    if (options.parts || options.join) {
        if (const std::string error = checkSplit(options, showEnd); !error.empty())
            return fail(badCommandLine, error);
    }
    // A capture stopped from outside leaves no half-written file behind.
    catchEndingSignals();
    const int status = capture(options, showEnd, report);
    if (const int signalNumber = caughtSignal())
        endAsSignalled(signalNumber);
    return status;
}
