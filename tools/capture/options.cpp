// SPDX-License-Identifier: MIT
#include "options.h"

#include "show/options.h"

#include <algorithm>
#include <optional>

namespace zorvik {
namespace {

constexpr int maxFps = 1000; // one frame per ms of music clock

std::string readMoments(const std::string& text, std::vector<int>& moments) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        const std::optional<long> ms = wholeNumber(item);
        if (!ms)
            return "--at: '" + item + "' is not a moment in ms (a whole number, 0 or more)";
        moments.push_back(static_cast<int>(*ms));
        if (comma == std::string::npos)
            return "";
        start = comma + 1;
    }
}

std::string readSize(const std::string& text, int& width, int& height) {
    const std::optional<PixelSize> size = pixelSize(text);
    if (!size)
        return "--size: '" + text + "' is not WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(maxSide);
    width = size->width;
    height = size->height;
    return "";
}

std::string check(const ParsedCommandLine& parsed, bool seenFromOrTo, bool seenOut) {
    const CaptureOptions& o = parsed.options;
    if (o.bench) {
        if (!o.stills.empty() || !o.video.empty() || o.screening || seenFromOrTo || seenOut)
            return "--bench measures the whole show and writes nothing: it takes only --size and --fps";
        return "";
    }
    if (o.stills.empty() && o.video.empty() && !o.screening)
        return "nothing to do: give --at for stills, --video for a video, --screening or --bench";
    if (seenFromOrTo && o.video.empty() && !o.screening)
        return "--from and --to set the range of --video and --screening";
    if (seenOut && o.stills.empty())
        return "--out is the folder of the stills of --at";
    if (o.to >= 0 && o.to <= o.from)
        return "--to must be later than --from";
    if (!o.video.empty() && (o.width % 2 != 0 || o.height % 2 != 0))
        return "--size: a video needs an even width and height";
    return "";
}

} // namespace

ParsedCommandLine parseCaptureOptions(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CaptureOptions& o = parsed.options;
    bool seenFromOrTo = false;
    bool seenOut = false;
    bool seenSize = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Both "--name value" and "--name=value".
        if (const std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        if (name == "-h" || name == "--help") {
            parsed.help = true;
            return parsed;
        }
        if (name == "--bench" && !value) {
            o.bench = true;
            continue;
        }
        if (name == "--screening" && !value) {
            o.screening = true;
            continue;
        }
        const bool known = name == "--at" || name == "--out" || name == "--video" || name == "--from" ||
                           name == "--to" || name == "--fps" || name == "--size";
        if (!known) {
            parsed.error = "unknown option '" + args[i] + "'";
            return parsed;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = args[++i];
        }
        std::string error;
        if (name == "--at") {
            error = readMoments(*value, o.stills);
        } else if (name == "--out") {
            o.stillFolder = *value;
            seenOut = true;
            if (value->empty())
                error = "--out needs a folder";
        } else if (name == "--video") {
            o.video = *value;
            if (value->empty())
                error = "--video needs a file name";
        } else if (name == "--size") {
            error = readSize(*value, o.width, o.height);
            seenSize = true;
        } else {
            const std::optional<long> number = wholeNumber(*value);
            if (name == "--fps") {
                if (!number || *number < 1 || *number > maxFps)
                    error = "--fps: '" + *value + "' is not a frame rate from 1 to 1000";
                else
                    o.fps = static_cast<int>(*number);
            } else {
                seenFromOrTo = true;
                if (!number)
                    error = name + ": '" + *value + "' is not a moment in ms (a whole number, 0 or more)";
                else
                    (name == "--from" ? o.from : o.to) = static_cast<int>(*number);
            }
        }
        if (!error.empty()) {
            parsed.error = error;
            return parsed;
        }
    }
    if (seenSize)
        o.benchSizes = {{o.width, o.height}};
    else
        o.benchSizes = {{1280, 720}, {1920, 1080}};
    std::sort(o.stills.begin(), o.stills.end());
    o.stills.erase(std::unique(o.stills.begin(), o.stills.end()), o.stills.end());
    parsed.error = check(parsed, seenFromOrTo, seenOut);
    return parsed;
}

std::string captureUsage() {
    return R"(Usage: zorvik-capture [OPTION]...
Renders the show offline with its own code, frame k at music clock k x 1000 / FPS ms, to PNG stills
and an H.264 video with its music. The frames are drawn in a window of the picture size on the X
display in DISPLAY, which needs OpenGL; the video needs ffmpeg.

Output (at least one of them):
  --at MS[,MS...]    a PNG still of each moment, in ms of music (DIR/still-MS.png, MS with six
                     digits); the show is replayed from 0 so that everything is where a real run
                     puts it
  --video FILE.mp4   the show, or the range below, as an H.264 video (yuv420p) with the music
  --screening        screens the show, or the range below, for photosensitive hazards: flashes,
                     red flashes and regular patterns per second, as a table on standard output;
                     a screening aid, not a certified analyser
  --bench            measures instead: every scene's frame times at 1280x720 and 1920x1080 (or
                     the --size given) beside the floors of the same window, the start-up and
                     the peak memory, printed as a table on standard output; judges nothing

Options:
  --out DIR          the folder of the stills (default: the current folder)
  --from MS          the first moment of the video or screening (default: 0)
  --to MS            its end, not included (default: the end of the show)
  --fps N            frames per second, 1 to 1000 (default: 60)
  --size WxH         the picture size in pixels, up to 8192x8192 (default: 1920x1080); a video
                     needs an even width and height
  -h, --help         show this help and exit

Progress goes to standard error while frames are drawn.

Examples:
  zorvik-capture --video zorvik.mp4
  zorvik-capture --size 1280x720 --at 3549,30000 --out pictures
  zorvik-capture --screening --size 640x360 --fps 30
  xvfb-run -a -s "-screen 0 1920x1080x24" zorvik-capture --bench

Exit status: 0 when everything was written (or measured), 1 when the capture failed, 2 for a bad
command line, 3 when the screening found a second over its limits.
)";
}

} // namespace zorvik
