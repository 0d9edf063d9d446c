// SPDX-License-Identifier: MIT
#include "video_pipe.h"

#include "video_check.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvik {
namespace {

std::vector<std::string> ffmpegArguments(const VideoSettings& s, const std::string& musicFile,
                                         const std::string& output) {
    std::vector<std::string> args = {s.ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
                                     // The frames as OpenGL reads them: RGBA, bottom row first.
                                     "-f", "rawvideo", "-pixel_format", "rgba", "-video_size",
                                     std::to_string(s.width) + "x" + std::to_string(s.height), "-framerate",
                                     std::to_string(s.fps), "-i", "pipe:0"};
    if (!musicFile.empty()) {
        const std::vector<std::string> music = musicInput(s.musicRange, musicFile);
        args.insert(args.end(), music.begin(), music.end());
        args.insert(args.end(), {"-map", "0:v:0", "-map", "1:a:0", "-c:a", "copy"});
    }
    // Players and video sites decode HD video as BT.709 when it is not tagged, and ffmpeg converts RGB with
    // the BT.601 matrix unless told: the frames are converted with BT.709 into limited range, with exact
    // rounding, and tagged so, in the stream and in the container.
    args.insert(args.end(), {"-vf",
                             "vflip,scale=out_color_matrix=bt709:out_range=tv:flags=bicubic+accurate_rnd,"
                             "format=yuv420p",
                             "-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709",
                             "-color_range", "tv"});
    const std::vector<std::string> encoder = encoderArguments(s.fps);
    args.insert(args.end(), encoder.begin(), encoder.end());
    if (s.range) {
        args.insert(args.end(), {"-f", "mpegts", ffmpegPath(output)});
    } else {
        const std::vector<std::string> mp4 = mp4Output(s.fps, output);
        args.insert(args.end(), mp4.begin(), mp4.end());
    }
    return args;
}

} // namespace

std::vector<std::string> encoderArguments(int fps) {
    const std::string second = std::to_string(fps);
    // Quantizer 20 keeps 44.7 dB of the frames where CRF 18 kept 40 at half the size: a rate factor carries
    // what came before into every frame, which a range drawn on its own cannot know. veryfast encodes at less
    // than half the cost of the default preset, which matters on a machine that also renders in software.
    // x264's threads shape its motion search: a fixed number gives the same frames on every machine.
    return {"-c:v",         "libx264",
            "-preset",      "veryfast",
            "-qp",          "20",
            "-threads",     "4",
            "-x264-params", "keyint=" + second + ":min-keyint=" + second + ":scenecut=0:b-adapt=0"};
}

VideoPipe::~VideoPipe() {
    abandon();
}

void VideoPipe::killEncoder(void* self) {
    const pid_t encoder = static_cast<VideoPipe*>(self)->pid;
    if (encoder > 0)
        kill(encoder, SIGKILL);
}

std::string VideoPipe::open(const VideoSettings& videoSettings) {
    settings = videoSettings;
    written = 0;
    // Before the file is made: the clean-ups run in the order they were registered.
    killHandle = onDisplayLoss(&killedOnDisplayLoss);
    if (std::string error = output.open(settings.path); !error.empty())
        return error;
    // ffmpeg writes it by name.
    close(output.release());
    if (settings.music) {
        if (std::string error = music.write(settings.music, settings.musicSize); !error.empty()) {
            abandon();
            return error;
        }
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        abandon();
        return std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
    }
    std::string error;
    pid = spawnProgram(ffmpegArguments(settings, music.name(), output.name()), fds[0], error);
    close(fds[0]);
    input = fds[1];
    if (pid < 0) {
        abandon();
        return error;
    }
    // A write to an ffmpeg that has given up must come back as an error, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    return "";
}

std::string VideoPipe::write(const Picture& picture) {
    if (writeAll(input, picture.rgba.data(), picture.rgba.size())) {
        ++written;
        return "";
    }
    return "ffmpeg stopped taking frames (see its message above); " + settings.path + " was not written";
}

std::string VideoPipe::finish() {
    close(input);
    input = -1;
    const bool done = succeeded(pid);
    pid = -1;
    const std::string notWritten = settings.path + " was not written";
    std::string error;
    if (!done) {
        error = "ffmpeg failed (see its message above); " + notWritten;
    } else if (written != settings.frames) {
        error = notWritten + ": " + std::to_string(written) + " frames were drawn for it where " +
                std::to_string(settings.frames) + " were asked for";
    } else {
        ExpectedVideo expected{settings.width, settings.height, settings.frames, -1};
        if (settings.music)
            expected.musicMs = settings.musicRange.length;
        if (const std::string problem = videoProblem(settings.ffmpeg, output.name(), expected);
            !problem.empty())
            error = notWritten + ": what ffmpeg wrote " + problem;
        else
            error = output.commit(settings.existing);
    }
    abandon();
    return error;
}

void VideoPipe::abandon() {
    if (input >= 0) {
        close(input);
        input = -1;
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    output.discard();
    forgetDisplayLossAction(killHandle);
    killHandle = -1;
}

} // namespace zorvik
