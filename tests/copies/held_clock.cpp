// SPDX-License-Identifier: MIT
// Linked into the held-clock copy of the demo: before main runs, the player's output becomes a silent one
// whose played count follows the clock's course below.

#include "copies/held_clock.h"
#include "copies/fast_clock.h"
#include "platform/player/monotonic.h"
#include "platform/player/wave_out.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using namespace zorvik;

// The clock runs fast to each leg's end and stands there for a while. The sphere sinks by each frame's
// advance until it is past its place (30 units down, 7.5 s after the first clock above 0); a frame of the
// fast clock would carry it a good way further, a different way on every run. So the clock first stands at 1
// ms, which the first frames all see, and then just past that place, which a frame then reaches exactly.
struct Leg {
    int toClockMs;
    int standMs;
};
// A test may hold the clock at another moment after the sphere's (heldClockVariable).
int heldMs() {
    const char* asked = std::getenv(heldClockVariable);
    const int ms = asked ? std::atoi(asked) : 0;
    return ms > 1 + 7500 + 1 ? ms : heldClockMs;
}
const Leg legs[] = {{1, 1500}, {1 + 7500 + 1, 1500}, {heldMs(), std::numeric_limits<int>::max()}};

double clockAt(double realMs) {
    double clock = 0.0;
    for (const Leg& leg : legs) {
        const double runMs = (leg.toClockMs - clock) / fastClockSpeed;
        if (realMs < runMs)
            return clock + realMs * fastClockSpeed;
        realMs -= runMs;
        clock = leg.toClockMs;
        if (realMs < leg.standMs)
            break;
        realMs -= leg.standMs;
    }
    return clock;
}

// The next clock the course stands at, from clockMs on (clockMs itself while it stands there).
double nextStand(double clockMs) {
    for (const Leg& leg : legs) {
        if (leg.toClockMs >= clockMs)
            return leg.toClockMs;
    }
    return std::numeric_limits<double>::max();
}

// Takes frames as a device does, a buffer's worth ahead of the clock, but never past a moment the clock
// stands at: the player gives up a device that holds frames it does not play, which a standing clock would
// otherwise be. Its real time starts with the first write.
class HeldWaveOut : public WWaveOut {
  public:
    HeldWaveOut(unsigned rate, unsigned channels, unsigned bufferMs)
        : WWaveOut(rate, channels), bufferFrames(std::uint64_t{rate} * bufferMs / 1000) {}

    std::size_t write(const std::int16_t*, std::size_t frames) override {
        if (start < 0)
            start = monotonicNs();
        const double clock = clockNow();
        const std::uint64_t ahead = std::min(framesAt(clock) + bufferFrames, framesAt(nextStand(clock)));
        const std::uint64_t before = written;
        const std::uint64_t taken = ahead > before ? std::min<std::uint64_t>(frames, ahead - before) : 0;
        written = before + taken;
        return static_cast<std::size_t>(taken);
    }
    void flush() override {}
    std::int64_t idleTime() override { return 5'000'000; }
    std::uint64_t played() override {
        return start < 0 ? 0 : std::min<std::uint64_t>(written, framesAt(clockNow()));
    }
    void stop() override {}

  private:
    double clockNow() const { return clockAt((monotonicNs() - start) / 1e6); }
    // Rounded up, so that the player's position, which rounds down, reads the clock's whole ms.
    std::uint64_t framesAt(double clockMs) const {
        return static_cast<std::uint64_t>(std::ceil(clockMs * rate() / 1000.0));
    }

    std::uint64_t bufferFrames;
    // Written by the decoding thread, read by the main thread too.
    std::atomic<std::int64_t> start{-1};
    std::atomic<std::uint64_t> written{0};
};

const bool installed = [] {
    useWaveOutOpener([](unsigned rate, unsigned channels, unsigned bufferMs) -> std::unique_ptr<WWaveOut> {
        return std::make_unique<HeldWaveOut>(rate, channels, bufferMs);
    });
    return true;
}();

} // namespace
