// SPDX-License-Identifier: MIT
#include "progress.h"

#include <cmath>
#include <unistd.h>

namespace zorvik {
namespace {

constexpr int barWidth = 30;
constexpr auto redrawEvery = std::chrono::milliseconds(250);
constexpr auto hookEvery = std::chrono::seconds(1);

} // namespace

std::string durationText(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

Progress::Progress(long frames, std::FILE* stream, Hook onProgress)
    : total(frames), out(stream), terminal(isatty(fileno(stream)) == 1), hook(std::move(onProgress)),
      lastDrawn(start - redrawEvery), lastHooked(start - hookEvery) {}

double Progress::elapsed() const {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Progress::line(long done, long total, double seconds, int barWidth) {
    const long filled = total > 0 ? done * barWidth / total : barWidth;
    std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(barWidth - filled), '.') + "] ";
    char counts[96];
    std::snprintf(counts, sizeof counts, "%ld/%ld frames", done, total);
    text += counts;
    // Rates and estimates mean nothing before the first frame is done.
    if (done > 0 && seconds > 0) {
        const double rate = done / seconds;
        char figures[64];
        std::snprintf(figures, sizeof figures, "  %.1f fps  ", rate);
        text += figures + durationText((total - done) / rate) + " left";
    }
    return text;
}

void Progress::update(long done) {
    const Clock::time_point now = Clock::now();
    if (hook && now - lastHooked >= hookEvery) {
        lastHooked = now;
        const std::string text = hook(done, total, elapsed());
        aside = text.empty() ? text : "  |  " + text;
    }
    if (!terminal) {
        const long tenths = total > 0 ? done * 10 / total : 10;
        if (tenths > tenthsWritten && done < total) {
            tenthsWritten = tenths;
            std::fprintf(out, "zorvik-capture: %s%s\n", line(done, total, elapsed(), barWidth).c_str(),
                         aside.c_str());
            std::fflush(out);
        }
        return;
    }
    if (now - lastDrawn < redrawEvery)
        return;
    lastDrawn = now;
    std::fprintf(out, "\r\033[K%s%s", line(done, total, elapsed(), barWidth).c_str(), aside.c_str());
    std::fflush(out);
}

void Progress::finish(long done) {
    const double seconds = elapsed();
    if (terminal)
        std::fprintf(out, "\r\033[K");
    std::fprintf(out, "zorvik-capture: %ld frames in %.1f s (%.1f fps)\n", done, seconds,
                 seconds > 0 ? done / seconds : 0.0);
    std::fflush(out);
}

} // namespace zorvik
