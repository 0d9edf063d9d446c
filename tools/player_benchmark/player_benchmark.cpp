// SPDX-License-Identifier: MIT
// player_benchmark [MP3 FILE]
//
// Prints figures of the player, and never fails a build:
// - the music clock as the show reads it, for 10 s each polled every ms and read at 60 and at 144 frames a
//   second: its deviation from a straight line fitted through it (RMS and largest), its largest step, and
//   its backward steps and frames without advance. It plays through whatever output the player opens: the
//   silent one on a machine without sound, ALSA under scripts/with-pipewire or on a desktop.
// - the decoder's speed over the whole track as a multiple of real time, beside mpg123 -t on the same file.
// The track is the embedded music, or the file given.

#include "platform/player/alsa_wave_out.h"
#include "platform/player/monotonic.h"
#include "platform/player/mp3_decoder.h"
#include "platform/player/mp3_scan.h"
#include "platform/player/wmp3.h"
#include "platform/resources.h"
#include "platform/temporary_path.h"
#include "show/sound_wait.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zorvik;

namespace {

constexpr std::int64_t second = 1'000'000'000;

struct Sample {
    double atMs;
    std::uint32_t position;
};

struct ClockFigures {
    double rmsMs = 0;
    double maxMs = 0;
    double rate = 0; // ms of music per ms of monotonic time
    std::uint32_t largestStep = 0;
    double largestGapMs = 0;  // between two samples: how late the sampling itself was
    double largestJumpMs = 0; // the largest step beyond the time that passed with it
    double startMs = 0;       // from Play to the end of the sound wait
    int backward = 0;
    int zeroAdvance = 0;
    int samples = 0;
};

// The least-squares line through the samples, and how far the clock strays from it.
ClockFigures analyse(const std::vector<Sample>& samples) {
    ClockFigures f;
    f.samples = static_cast<int>(samples.size());
    const double n = static_cast<double>(samples.size());
    double st = 0, sp = 0, stt = 0, stp = 0;
    const double t0 = samples.front().atMs;
    for (const Sample& s : samples) {
        const double t = s.atMs - t0;
        st += t;
        sp += s.position;
        stt += t * t;
        stp += t * s.position;
    }
    f.rate = (n * stp - st * sp) / (n * stt - st * st);
    const double offset = (sp - f.rate * st) / n;
    double squares = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double residual = samples[i].position - (offset + f.rate * (samples[i].atMs - t0));
        squares += residual * residual;
        f.maxMs = std::max(f.maxMs, std::fabs(residual));
        if (i == 0)
            continue;
        const std::uint32_t now = samples[i].position;
        const std::uint32_t before = samples[i - 1].position;
        f.backward += now < before;
        f.zeroAdvance += now == before;
        if (now > before)
            f.largestStep = std::max(f.largestStep, now - before);
        const double gap = samples[i].atMs - samples[i - 1].atMs;
        f.largestGapMs = std::max(f.largestGapMs, gap);
        f.largestJumpMs = std::max(f.largestJumpMs, static_cast<double>(now) - before - gap);
    }
    f.rmsMs = std::sqrt(squares / n);
    return f;
}

// Plays the track from its start and reads the clock every intervalNs for 10 s, as a frame loop would.
ClockFigures measureClock(std::size_t size, std::int64_t intervalNs) {
    WMp3 player;
    if (!player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, size)) {
        std::fprintf(stderr, "player_benchmark: %s\n", player.GetError());
        std::exit(1);
    }
    player.SeekM(0);
    const std::int64_t played = monotonicNs();
    player.Play();
    if (!waitForSound(player, soundWaitMs)) {
        std::fprintf(stderr, "player_benchmark: no sound within 5 s\n");
        std::exit(1);
    }
    const double startMs = (monotonicNs() - played) / 1e6;
    std::vector<Sample> samples;
    const std::int64_t start = monotonicNs();
    for (std::int64_t next = start; next < start + 10 * second;) {
        const timespec wake = {static_cast<time_t>(next / second), static_cast<long>(next % second)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
        // The sample's time is the middle of the read, so a preemption around it costs little.
        const std::int64_t before = monotonicNs();
        const std::uint32_t position = player.GetPosition();
        const std::int64_t after = monotonicNs();
        samples.push_back({(before + after) / 2 / 1e6, position});
        // A late frame drops the ones it missed, as a frame loop does; it does not catch up in a burst.
        while (next <= after)
            next += intervalNs;
    }
    ClockFigures figures = analyse(samples);
    figures.startMs = startMs;
    return figures;
}

double secondsOf(std::int64_t ns) {
    return static_cast<double>(ns) / second;
}

// Seconds to decode the whole stream to 16-bit PCM, best of three.
double decodeSeconds(const unsigned char* data, std::size_t size) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const std::int64_t start = monotonicNs();
        const Mp3Layout layout = scanMp3(data, size);
        Mp3Decoder decoder(data, layout);
        std::vector<std::int16_t> pcm;
        while (decoder.decodeNext(pcm)) {
        }
        best = std::min(best, secondsOf(monotonicNs() - start));
    }
    return best;
}

// Seconds mpg123 -t takes for the file, best of three; negative when it cannot be run.
double mpg123Seconds(const std::string& path) {
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        const std::int64_t start = monotonicNs();
        const pid_t child = fork();
        if (child == 0) {
            execlp("mpg123", "mpg123", "-q", "-t", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        const double took = secondsOf(monotonicNs() - start);
        best = best < 0 ? took : std::min(best, took);
    }
    return best;
}

std::string outputName() {
    std::string why;
    if (AlsaWaveOut::open(44100, 2, 1000, why))
        return "ALSA, default device";
    return "silent output (" + why + ")";
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string bytes;
    std::string path;
    if (argc > 1) {
        path = argv[1];
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            std::fprintf(stderr, "player_benchmark: cannot read %s\n", path.c_str());
            return 1;
        }
    } else {
        const ResourceBytes music = findResource("music.mp3", "MP3");
        if (!music) {
            std::fprintf(stderr, "player_benchmark: no embedded music yet; name an MP3 file\n");
            return 1;
        }
        bytes.assign(reinterpret_cast<const char*>(music.data), music.size);
        // mpg123 needs a file.
        path = temporaryPath("zorvik-music-XXXXXX");
        const int fd = mkstemp(path.data());
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return 1;
        close(fd);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const ResourceEntry table[] = {{"MUSIC.MP3", "MP3", data, data + bytes.size()}};
    useResourceTable(table, 1);

    const Mp3Layout layout = scanMp3(data, bytes.size());
    const double trackSeconds = layout.lengthMs() / 1000.0;
    std::printf("track: %s, %zu frames, %u Hz, %u channels, %.3f s\n",
                argc > 1 ? path.c_str() : "embedded music", layout.frameOffsets.size(), layout.sampleRate,
                layout.channels, trackSeconds);
    std::printf("output: %s\n\n", outputName().c_str());

    std::printf("music clock, 10 s each    samples  RMS dev   max dev   rate vs monotonic  largest step  "
                "largest gap  step beyond gap  backward  no advance  sound after\n");
    const struct {
        const char* name;
        std::int64_t interval;
    } modes[] = {{"polled every ms", second / 1000}, {"60 fps", second / 60}, {"144 fps", second / 144}};
    for (const auto& mode : modes) {
        const ClockFigures f = measureClock(bytes.size(), mode.interval);
        std::printf("%-24s  %7d  %5.2f ms  %5.2f ms  %+9.1f ppm     %5u ms   %7.1f ms   %9.2f ms   %8d  %10d "
                    " %8.0f ms\n",
                    mode.name, f.samples, f.rmsMs, f.maxMs, (f.rate - 1.0) * 1e6, f.largestStep,
                    f.largestGapMs, f.largestJumpMs, f.backward, f.zeroAdvance, f.startMs);
    }

    const double ours = decodeSeconds(data, bytes.size());
    const double theirs = mpg123Seconds(path);
    std::printf("\ndecoding the whole track (best of 3)\n");
    std::printf("libmad, this player      %7.3f s  %6.1f x real time\n", ours, trackSeconds / ours);
    if (theirs > 0)
        std::printf("mpg123 -t                %7.3f s  %6.1f x real time\n", theirs, trackSeconds / theirs);
    else
        std::printf("mpg123 -t                not available\n");
    if (argc <= 1)
        unlink(path.c_str());
    return 0;
}
