// SPDX-License-Identifier: MIT
// Linked into the frame-times copy of the demo (zorvik_frame_times), which tools/wine_bench runs as the Linux
// and the Windows build: the show at the music's own pace on the silent output, saying on standard error when
// its first frame of music comes and each part's median frame once the part is over. The frame loop asks for
// the position once a frame, so the time between two asks is a frame.

#include "core/bars.h"
#include "core/show_time.h"
#include "platform/player/monotonic.h"
#include "support/forwarding_wave_out.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace zorvik;

// The show ends 200 ms before its music: the last part is told a little before that.
constexpr int lastPartShortMs = 500;

class FrameTimesWaveOut : public testing::ForwardingWaveOut {
  public:
    explicit FrameTimesWaveOut(std::unique_ptr<WWaveOut> silent) : ForwardingWaveOut(std::move(silent)) {}

    std::uint64_t played() override {
        const std::uint64_t played = inner->played();
        // The player's own thread also asks, to watch for a stalled device: only the frame loop's asks are
        // frames.
        if (std::this_thread::get_id() != frameLoopThread)
            return played;
        const std::int64_t now = monotonicNs();
        const auto ms = static_cast<int>(played * 1000 / rate());
        if (ms == 0)
            return played;
        if (last < 0)
            std::fprintf(stderr, "first frame of music\n");
        else
            frames.push_back(static_cast<double>(now - last) / 1e6);
        last = now;
        if (part < scenePartCount) {
            const bool lastPart = part + 1 == scenePartCount;
            if (ms >= partToBar(part) * bar - (lastPart ? lastPartShortMs : 0)) {
                tell();
                frames.clear();
                ++part;
            }
        }
        return played;
    }

  private:
    void tell() {
        if (frames.empty())
            return;
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        std::fprintf(stderr, "part %s: %zu frames, median %.2f ms\n", sceneParts[part].part, frames.size(),
                     frames[frames.size() / 2]);
    }

    const std::thread::id frameLoopThread = std::this_thread::get_id();
    std::int64_t last = -1;
    std::size_t part = 0;
    std::vector<double> frames;
};

const bool installed = [] {
    useWaveOutOpener([](unsigned rate, unsigned channels, unsigned bufferMs) -> std::unique_ptr<WWaveOut> {
        return std::make_unique<FrameTimesWaveOut>(openSilentWaveOut(rate, channels, bufferMs));
    });
    return true;
}();

} // namespace
