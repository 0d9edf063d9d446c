// SPDX-License-Identifier: MIT
#include "options.h"

#include "show/options.h"

#include <algorithm>
#include <optional>

namespace zorvik {
namespace {

// Turns the argument list into options for the capture, or into one error text that says what is
// wrong. A single pass splits each argument into name and value and hands the value to a small
// reader, which returns an empty string on success and otherwise the message. The first message
// ends the pass. Rules that tie several options together wait until the pass is over, because
// options may come in any order. The usage text at the end is the same contract in prose.
std::string readMoments(const std::string& text, std::vector<int>& moments) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // The length for substr is comma - start, or npos for the last item, which takes the rest
        // of the text. For "3549,30000" the first comma is at 4, so the item is "3549" and start
        // moves to 5; no comma follows, and "30000" is the last item.
        const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        const std::optional<long> ms = wholeNumber(item);
        if (!ms)
            return "--at: '" + item + "' is not a moment in ms (a whole number, 0 or more)";
        // Appends, so a second --at adds its moments to those of the first, while the other
        // options that take a value keep the last one given. Order and duplicates are left to the
        // parser, which sorts the list after the loop.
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
    // Written only once the whole text has been accepted, so a refused size leaves the defaults as
    // they were.
    width = size->width;
    height = size->height;
    return "";
}

// Bounds both the N of --part and the count of --join, so that any split that can be drawn can
// also be joined.
constexpr int maxRanges = 10000;
constexpr int maxSupersample = 4;

// Splits at the first slash: "2/4" gives part 2 and parts 4, while "5/4" is refused because K is
// above N. Without a slash N stays empty and the text is refused. An accepted N is at least 1,
// which lets parts == 0 stand for "no --part given" everywhere else.
std::string readPart(const std::string& text, int& part, int& parts) {
    const std::size_t slash = text.find('/');
    const std::optional<long> k = wholeNumber(text.substr(0, slash));
    const std::optional<long> n =
        slash == std::string::npos ? std::nullopt : wholeNumber(text.substr(slash + 1));
    // The two tests for a missing number come first, since the comparisons after them dereference
    // both.
    if (!k || !n || *n < 1 || *n > maxRanges || *k < 1 || *k > *n)
        return "--part: '" + text + "' is not K/N, range K of N, 1 <= K <= N <= " + std::to_string(maxRanges);
    part = static_cast<int>(*k);
    parts = static_cast<int>(*n);
    return "";
}

// A whole number from 1 to most into count, or the error naming what it should have been.
std::string readCount(const std::string& name, const std::string& text, const std::string& what, int most,
                      int& count) {
    const std::optional<long> n = wholeNumber(text);
    if (!n || *n < 1 || *n > most)
        return name + ": '" + text + "' is not " + what + " from 1 to " + std::to_string(most);
    count = static_cast<int>(*n);
    return "";
}

// Checks the options against each other and returns the first conflict, or an empty string. The
// order matters: later rules lean on what earlier ones have ruled out. The two flags are passed in
// because the options alone cannot tell "--from 0" from no --from at all.
std::string check(const ParsedCommandLine& parsed, bool seenFromOrTo, bool seenOut) {
    const CaptureOptions& o = parsed.options;
    // Decided on its own and returned early, since the benchmark writes nothing and would
    // otherwise fail the next rule, which demands an output. -y is let through.
    if (o.bench) {
        if (!o.stills.empty() || writesVideo(o) || o.screening || seenFromOrTo || seenOut || o.parts ||
            o.join || o.supersample != 1)
            return "--bench measures the whole show and writes nothing: it takes only --size and --fps";
        return "";
    }
    if (o.stills.empty() && !writesVideo(o) && !o.screening)
        return "nothing to do: give --at for stills, --video for a video, --screening or --bench";
    // parts and join are 0 unless given, so they serve as flags here.
    if ((o.parts || o.join) && (!writesVideo(o) || !o.stills.empty() || o.screening))
        return std::string(o.parts ? "--part" : "--join") +
               " splits the render of --video alone (no --at, no --screening)";
    if (o.parts && o.join)
        return "--part draws a range, --join joins them afterwards: give one of them";
    // Some output has been asked for by now, so this catches stills alone: "--at 3549 --from 0" is
    // refused.
    if (seenFromOrTo && !writesVideo(o) && !o.screening)
        return "--from and --to set the range of --video and --screening";
    if (seenOut && o.stills.empty())
        return "--out is the folder of the stills of --at";
    // A negative to means the end of the show and is skipped. The end is not included, so equal
    // moments would give an empty range: --from 5000 --to 5000 is refused, --to 5001 passes.
    if (o.to >= 0 && o.to <= o.from)
        return "--to must be later than --from";
    // yuv420p stores one colour sample for each 2 x 2 block of pixels. Stills and screening accept
    // odd sizes.
    if (writesVideo(o) && (o.width % 2 != 0 || o.height % 2 != 0))
        return "--size: a video needs an even width and height";
    return "";
}

} // namespace

bool writesVideo(const CaptureOptions& options) {
    return !options.video.empty();
}

// Arguments are taken left to right and the first decisive one wins: --help returns at once
// without the checks at the end, but an error before it is reported instead.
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
            // The value is copied before the name is cut, as both come from the same string. Only
            // the first equals sign splits: "--out=a=b" gives the name --out and the value "a=b".
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        // Compares the argument as given, not the split name, so "--=x" is not taken for the end
        // of the options and falls through to the unknown ones.
        if (args[i] == "--") {
            // The end of the options; this program takes nothing else.
            if (i + 1 < args.size())
                parsed.error =
                    "unexpected argument '" + args[i + 1] + "': every output is named by an option";
            break;
        }
        const bool flag = name == "-h" || name == "--help" || name == "--bench" || name == "--screening" ||
                          name == "-y" || name == "--force";
        // Tests whether a value was attached, not whether it has any text, so "--bench=" is
        // refused as well.
        if (flag && value) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        if (name == "-h" || name == "--help") {
            parsed.help = true;
            return parsed;
        }
        if (flag) {
            (name == "--bench" ? o.bench : name == "--screening" ? o.screening : o.force) = true;
            continue;
        }
        // Tested before a value is fetched, so an unknown option in last place is called unknown
        // rather than short of a value. The chain below ends in a plain else for --fps, --from and
        // --to: a name added here needs its own branch there.
        const bool known = name == "--at" || name == "--out" || name == "--video" || name == "--from" ||
                           name == "--to" || name == "--fps" || name == "--size" || name == "--part" ||
                           name == "--join" || name == "--supersample";
        if (!known) {
            parsed.error = "unknown option '" + args[i] + "'";
            return parsed;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // Takes the next argument whatever it looks like and steps over it: "--out --bench"
            // names a folder "--bench" and starts no benchmark.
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
            // An empty name is refused below, because writesVideo reads an empty string as no
            // video.
            o.video = *value;
            if (value->empty())
                error = "--video needs a file name";
        } else if (name == "--part") {
            error = readPart(*value, o.part, o.parts);
        } else if (name == "--join") {
            error = readCount(name, *value, "a number of ranges", maxRanges, o.join);
        } else if (name == "--supersample") {
            error = readCount(name, *value, "a factor", maxSupersample, o.supersample);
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
    // Only the error set at "--" gets this far; the others have returned from inside the loop.
    if (!parsed.error.empty())
        return parsed;
    // The size fields cannot show whether --size was given, hence the flag: an explicit 1920x1080
    // measures that one size, no --size measures two.
    if (seenSize)
        o.benchSizes = {{o.width, o.height}};
    else
        o.benchSizes = {{1280, 720}, {1920, 1080}};
    // unique drops only neighbours that are equal, so the sort must come first: 30000,3549,3549
    // becomes 3549,30000.
    std::sort(o.stills.begin(), o.stills.end());
    o.stills.erase(std::unique(o.stills.begin(), o.stills.end()), o.stills.end());
    parsed.error = check(parsed, seenFromOrTo, seenOut);
    return parsed;
}

// The limits and defaults stand here as plain text, not built from the constants, so a change to
// maxSupersample, maxFps or a default has to be repeated here by hand. In the raw string, line
// breaks and indentation print exactly as typed.
std::string captureUsage() {
    return R"(Usage: zorvik-capture [OPTION]...
Renders the show offline with its own code, frame k at music clock k x 1000 / FPS ms, to PNG stills
and an H.264 video with its music. The frames are drawn off screen, so the picture may be larger
than the X display in DISPLAY, which needs OpenGL; the video needs ffmpeg.

Output (at least one of them):
  --at MS[,MS...]    a PNG still of each moment, in ms of music (DIR/still-MS.png, MS with six
                     digits); the show is replayed from 0 so that everything is where a real run
                     puts it
  --video FILE.mp4   the show, or the range below, as an H.264 video with the music, in BT.709
                     colours (yuv420p, limited range, tagged so)
  --part K/N         draws range K of N of the video on its own (each replays the show from
                     0), as FILE.mp4.range-K-of-N.ts: whole seconds, shared out evenly; one
                     command per range, for GNU parallel or a batch scheduler's array job
  --join N           joins the N ranges' files into FILE.mp4 without re-encoding, with the
                     music, and removes them; give the same options as the ranges had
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
  -y, --force        replaces a video that is there already; without it the capture refuses
                     to start, and if one appears while it draws, the new video is left
                     beside it under a private name. Stills are always replaced
  --supersample N    draws every frame at N times the width and height and takes the mean of
                     each pixel's N x N samples: smooth edges, N x N times the drawing; 1 to 4
                     (default: 1, the show's own pixels). A size OpenGL cannot draw is refused
  -h, --help         show this help and exit

Progress goes to standard error while frames are drawn.

Examples:
  zorvik-capture --video zorvik.mp4
  zorvik-capture --size 3840x2160 --supersample 2 --video zorvik-4k.mp4
  zorvik-capture --size 1280x720 --at 3549,30000 --out pictures
  parallel zorvik-capture --video zorvik.mp4 --part {}/4 ::: 1 2 3 4 &&
      zorvik-capture --video zorvik.mp4 --join 4
  zorvik-capture --screening --size 640x360 --fps 30
  xvfb-run -a -s "-screen 0 1920x1080x24" zorvik-capture --bench

Exit status: 0 when everything was written (or measured), 1 when the capture failed, 2 for a bad
command line, 3 when the screening found a second over its limits.
)";
}

} // namespace zorvik
