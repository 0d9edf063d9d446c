// SPDX-License-Identifier: MIT
// Linked into the held-clock copy of the demo: before main runs, the player's output becomes a silent one
// that reports the clock's course below instead of what it played.

#include "copies/held_clock.h"
#include "copies/fast_clock.h"
#include "support/forwarding_wave_out.h"

#include <algorithm>
#include <cmath>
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
constexpr Leg legs[] = {{1, 1500}, {1 + 7500 + 1, 1500}, {heldClockMs, std::numeric_limits<int>::max()}};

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

// The silent output runs at the fast clock's pace, so what it played tells the real time since the sound
// started.
class HeldWaveOut : public testing::ForwardingWaveOut {
  public:
    HeldWaveOut(std::unique_ptr<WWaveOut> silent, unsigned rate)
        : ForwardingWaveOut(std::move(silent), rate) {}

    std::uint64_t played() override {
        const std::uint64_t played = inner->played();
        // Rounded up, so that the player's position, which rounds down, reads the clock's whole ms.
        const double frames = std::ceil(clockNow(played) * rate() / 1000.0);
        return std::min(played, static_cast<std::uint64_t>(frames));
    }

    // Standing still on purpose: the player would give up an output that holds frames without playing.
    bool paused() override {
        const double clock = clockNow(inner->played());
        return std::any_of(std::begin(legs), std::end(legs),
                           [clock](const Leg& leg) { return leg.toClockMs == clock; });
    }

  private:
    double clockNow(std::uint64_t played) const {
        return clockAt(played * 1000.0 / (static_cast<double>(rate()) * fastClockSpeed));
    }
};

const bool installed = [] {
    useWaveOutOpener([](unsigned rate, unsigned channels, unsigned bufferMs) -> std::unique_ptr<WWaveOut> {
        return std::make_unique<HeldWaveOut>(openSilentWaveOut(rate * fastClockSpeed, channels, bufferMs),
                                             rate);
    });
    return true;
}();

} // namespace
