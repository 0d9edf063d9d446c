// SPDX-License-Identifier: MIT
// compose: renders the soundtrack and writes it as the MP3 the demo embeds.

#include "decoder.h"
#include "grid.h"
#include "loudness.h"
#include "measures.h"
#include "mixer.h"
#include "piece.h"
#include "spectrogram.h"
#include "track.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace zorvik;

namespace {

// Renders either the music or a click track into one stereo mix, has it mastered, encoded and
// decoded again, and writes the MP3. The command line is parsed first and the output path is tried
// before any rendering. The file is written only once encoding and checking have returned, so an
// exception before that leaves an existing output as it was. The printed figures, the section
// levels and the spectrogram come from the decoded audio, while the table of instrument levels
// comes from the stems. One stopwatch runs through all stages and charges each stretch of time to
// one of them.
constexpr const char* usage =
    "usage: compose [--click] [--report] [--spectrogram PICTURE.png] OUTPUT.mp3\n"
    "  --click        a click on every bar instead of the music, to check the grid\n"
    "  --report       print the level of every instrument in every section\n"
    "  --spectrogram  draw the decoded result with the cue bars marked\n";

struct Options {
    bool click = false;
    bool report = false;
    // Empty means that no picture is drawn.
    std::string spectrogram;
    std::string output;
};

// Options and the output name may come in any order. Whatever matches no branch is refused,
// including a second output name and a --spectrogram that ends the line without a picture name.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--click") {
            o.click = true;
        } else if (arg == "--report") {
            o.report = true;
        } else if (arg == "--spectrogram" && i + 1 < argc) {
            // Steps over the picture's name, so that the loop does not take it for the output.
            o.spectrogram = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && o.output.empty()) {
            o.output = arg;
        } else {
            throw std::invalid_argument("unexpected argument \"" + arg + "\"");
        }
    }
    if (o.output.empty()) {
        throw std::invalid_argument("no output file given");
    }
    return o;
}

// Writes beside the target and renames, so a failed run never leaves half a file where the old one was.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Small writes may still sit in the stream's buffer, so a full disk can show only at the
        // flush.
        if (!out.flush()) {
            std::remove(temporary.c_str());
            throw std::runtime_error("cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot replace " + path + ": " + std::strerror(errno));
    }
}

// Wall-clock and processor time of the stages, for the summary line.
class Stopwatch {
  public:
    // Adds the time since the previous lap, or since construction, to the given totals, so a stage
    // that runs several times accumulates. Processor time covers the whole process and can exceed
    // wall time when several threads work.
    void lap(double& wall, double& cpu) {
        const auto now = std::chrono::steady_clock::now();
        const std::clock_t clock = std::clock();
        wall += std::chrono::duration<double>(now - lastWall).count();
        cpu += double(clock - lastCpu) / CLOCKS_PER_SEC;
        lastWall = now;
        lastCpu = clock;
    }

  private:
    std::chrono::steady_clock::time_point lastWall = std::chrono::steady_clock::now();
    std::clock_t lastCpu = std::clock();
};

// Each row needs one level per section, in the order of `sections`, to stand under the right
// heading.
void printLevels(const std::vector<TrackLevels>& levels) {
    std::printf("%-8s", "dBFS");
    for (const Section& s : sections) {
        std::printf("%9s", s.name);
    }
    std::printf("\n");
    for (const TrackLevels& t : levels) {
        std::printf("%-8s", t.name.c_str());
        for (double db : t.rmsDb) {
            // Silence can come as -999 dB, which is cut to -99.0 to keep the columns readable.
            std::printf("%9.1f", db < -99 ? -99.0 : db);
        }
        std::printf("\n");
    }
}

void printSections(const DecodedAudio& audio) {
    std::printf("decoded level per section (RMS dBFS): ");
    for (const Section& s : sections) {
        std::printf("%s %.1f  ", s.name,
                    rmsDb(audio.left, audio.right, static_cast<long>(barToSample(s.fromBar)),
                          static_cast<long>(barToSample(s.toBar))));
    }
    std::printf("\n");
}

// Fails before the long render rather than after it.
void checkWritable(const std::string& path) {
    const std::string temporary = path + ".part";
    // Append mode creates the file if it is missing. The unnamed stream is closed at the end of
    // the condition, before the file is removed; the output itself is not touched.
    if (!std::ofstream(temporary, std::ios::binary | std::ios::app)) {
        throw std::runtime_error("cannot write " + path);
    }
    std::remove(temporary.c_str());
}

int run(const Options& options) {
    checkWritable(options.output);
    Stopwatch watch;
    struct Times {
        double wall = 0, cpu = 0;
    };
    Times synthesis, mastering, encoding, checking;
    std::vector<TrackLevels> levels;
    // An empty placeholder that either branch replaces.
    StereoBuffer mix(0);
    if (options.click) {
        mix = renderClicks();
    } else {
        // The stems live only in this block, so their memory is released before mastering starts;
        // the mix and the levels are all that is kept.
        const Stems stems = renderStems();
        mix = sumOf(stems);
        levels = stems.levels;
    }
    watch.lap(synthesis.wall, synthesis.cpu);

    // The callback charges the time that has just passed, so it has to be called at the end of the
    // stage it names.
    const EncodedTrack track = encodeTrack(mix, !options.click, [&](TrackStage stage) {
        Times& times = stage == TrackStage::mastering  ? mastering
                       : stage == TrackStage::encoding ? encoding
                                                       : checking;
        watch.lap(times.wall, times.cpu);
    });
    writeFile(options.output, track.mp3);
    std::printf("%s: %zu bytes, %ld frames\n", options.output.c_str(), track.mp3.size(),
                track.decoded.frames);
    std::printf(
        "time (wall / processor): synthesis %.1f / %.1f s, mastering %.1f / %.1f s, encoding %.1f / %.1f s, "
        "checking %.1f / %.1f s; %d mastering pass%s\n",
        synthesis.wall, synthesis.cpu, mastering.wall, mastering.cpu, encoding.wall, encoding.cpu,
        checking.wall, checking.cpu, track.passes, track.passes == 1 ? "" : "es");
    std::printf("master: gain %+.1f dB, limiter ceiling %.2f dBTP, down to %.1f dB at most\n",
                track.master.gainDb, track.ceilingDbtp, track.master.maxReductionDb);
    std::printf("decoded: %.2f LUFS, true peak %.2f dBTP, sample peak %.2f dBFS, %ld full-scale samples, "
                "DC %.6f / %.6f\n",
                track.figures.integratedLufs, track.figures.truePeakDbtp, track.figures.samplePeakDbfs,
                track.figures.fullScaleSamples, track.figures.dcLeft, track.figures.dcRight);
    if (options.report) {
        // A click track has no stems, so its table is only the heading.
        printLevels(levels);
        printSections(track.decoded);
    }
    if (!options.spectrogram.empty()) {
        drawSpectrogram(track.decoded.left, track.decoded.right, options.spectrogram);
    }
    return 0;
}

} // namespace

// Returns 2 with the usage text for a bad command line and 1 for a failure while running. Parsing
// has its own try block so that an invalid_argument from the rendering does not print the usage.
int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "compose: %s\n%s", e.what(), usage);
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compose: %s\n", e.what());
        return 1;
    }
}
