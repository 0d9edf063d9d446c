// SPDX-License-Identifier: MIT
#include "progress.h"

#include <cmath>
#include <unistd.h>

namespace zorvik {
namespace {

// Shows a running capture as a bar with counts, speed and time left. Each update charges the time
// since the previous one to either the drawn or the replayed frames, then prints what line makes
// of the counts: in place on a terminal, or once per tenth elsewhere. The hook's last text is kept
// and follows the bar until the hook is asked again. finish clears the bar and prints the totals.
constexpr int barWidth = 30;
constexpr auto redrawEvery = std::chrono::milliseconds(250);
constexpr auto hookEvery = std::chrono::seconds(1);

} // namespace

// Rounding to whole seconds comes first, so 59.6 reads 1:00 and not 0:60.
std::string durationText(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// Both last times start one interval in the past, so the first update already draws and asks the
// hook. They are computed from start, which must therefore stay declared before them.
Progress::Progress(long frames, long replay, std::FILE* stream, Hook onProgress)
    : out(stream), terminal(isatty(fileno(stream)) == 1), hook(std::move(onProgress)),
      lastDrawn(start - redrawEvery), lastHooked(start - hookEvery) {
    counts.frames = frames;
    counts.replay = replay;
}

std::string Progress::line(const ProgressCounts& c, int barWidth) {
    // Rounds down: 7 of 20 frames at width 30 fill 210 / 20 = 10 places. With no frames to draw
    // the bar is full.
    const long filled = c.frames > 0 ? c.drawn * barWidth / c.frames : barWidth;
    std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(barWidth - filled), '.') + "] ";
    char counts[160];
    std::snprintf(counts, sizeof counts, "%ld/%ld frames", c.drawn, c.frames);
    text += counts;
    if (c.replayed < c.replay) {
        std::snprintf(counts, sizeof counts, "  (replaying the show up to them: %ld/%ld)", c.replayed,
                      c.replay);
        text += counts;
    }
    // Rates and estimates mean nothing before the first frame is drawn.
    if (c.drawn > 0 && c.drawnSeconds > 0) {
        const double rate = c.drawn / c.drawnSeconds;
        // The replay left is priced at its own mean cost and added to the drawing left: 50 of 200
        // frames drawn in 25 s is 2 fps, so 75 s remain, plus any replay.
        const double replayLeft =
            c.replayed > 0 ? (c.replay - c.replayed) * (c.replaySeconds / c.replayed) : 0.0;
        char figures[64];
        std::snprintf(figures, sizeof figures, "  %.1f fps  ", rate);
        text += figures + durationText((c.frames - c.drawn) / rate + replayLeft) + " left";
    }
    return text;
}

void Progress::update(bool drawn) {
    const Clock::time_point now = Clock::now();
    // lastFrame begins at construction, so the first frame also carries the time spent since then.
    const double seconds = std::chrono::duration<double>(now - lastFrame).count();
    lastFrame = now;
    if (drawn) {
        ++counts.drawn;
        counts.drawnSeconds += seconds;
    } else {
        ++counts.replayed;
        counts.replaySeconds += seconds;
    }
    if (hook && now - lastHooked >= hookEvery) {
        lastHooked = now;
        const std::string text = hook(counts.drawn, counts.frames, counts.drawnSeconds);
        aside = text.empty() ? text : "  |  " + text;
    }
    if (!terminal) {
        // Replayed frames do not move the tenths. The last drawn frame writes no line, as finish
        // reports the end.
        const long tenths = counts.frames > 0 ? counts.drawn * 10 / counts.frames : 10;
        if (tenths > tenthsWritten && counts.drawn < counts.frames) {
            tenthsWritten = tenths;
            std::fprintf(out, "zorvik-capture: %s%s\n", line(counts, barWidth).c_str(), aside.c_str());
            std::fflush(out);
        }
        return;
    }
    if (now - lastDrawn < redrawEvery)
        return;
    lastDrawn = now;
    std::fprintf(out, "\r\033[K%s%s", line(counts, barWidth).c_str(), aside.c_str());
    std::fflush(out);
}

void Progress::finish() {
    if (terminal)
        std::fprintf(out, "\r\033[K");
    const double seconds = counts.drawnSeconds;
    std::fprintf(out, "zorvik-capture: %ld frames in %.1f s (%.1f fps)", counts.drawn, seconds,
                 seconds > 0 ? counts.drawn / seconds : 0.0);
    if (counts.replayed > 0)
        std::fprintf(out, ", after replaying the %ld before them in %.1f s", counts.replayed,
                     counts.replaySeconds);
    std::fprintf(out, "\n");
    std::fflush(out);
}

} // namespace zorvik
