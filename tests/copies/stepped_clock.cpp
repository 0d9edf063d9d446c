// SPDX-License-Identifier: MIT
// Linked into the stepped-clock copy of the demo: before main runs, the player's output becomes a silent one
// that reports one step more on every ask of the main thread. The frame loop asks once a frame, the wait for
// the sound until the first answer above 0.

#include "copies/stepped_clock.h"
#include "platform/globals.h"
#include "support/forwarding_wave_out.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

using namespace zorvik;

class SteppedWaveOut : public testing::ForwardingWaveOut {
  public:
    explicit SteppedWaveOut(std::unique_ptr<WWaveOut> silent) : ForwardingWaveOut(std::move(silent)) {
        const char* asked = std::getenv(steppedClockVariable);
        standMs = asked ? std::max(1, std::atoi(asked)) : steppedClockStepMs;
    }

    std::uint64_t played() override {
        inner->played();
        // The player's own thread also asks, to watch for a stalled device: only the frame loop's asks step.
        if (std::this_thread::get_id() == frameLoopThread)
            clockMs = std::min(standMs, clockMs + steppedClockStepMs);
        if (device) {
            irr::ITimer* timer = device->getTimer();
            if (!timer->isStopped())
                timer->stop();
            timer->setTime(static_cast<irr::u32>(clockMs));
        }
        // Rounded up, so that the player's position, which rounds down, reads the clock's whole ms.
        return (static_cast<std::uint64_t>(clockMs) * rate() + 999) / 1000;
    }

    // Standing at its moment on purpose: the player would give up an output that holds frames without
    // playing them.
    bool paused() override { return clockMs == standMs; }

  private:
    int standMs;
    std::atomic<int> clockMs{0};
    const std::thread::id frameLoopThread = std::this_thread::get_id();
};

const bool installed = [] {
    useWaveOutOpener([](unsigned rate, unsigned channels, unsigned bufferMs) -> std::unique_ptr<WWaveOut> {
        return std::make_unique<SteppedWaveOut>(openSilentWaveOut(rate, channels, bufferMs));
    });
    return true;
}();

} // namespace
