// SPDX-License-Identifier: MIT
// Linked into the fast-clock copy of the demo: before main runs, the player's output becomes a silent one
// paced at fastClockSpeed times the rate the player counts its position in.

#include "copies/fast_clock.h"
#include "support/forwarding_wave_out.h"

namespace {

using namespace zorvik;

const bool installed = [] {
    useWaveOutOpener([](unsigned rate, unsigned channels, unsigned bufferMs) -> std::unique_ptr<WWaveOut> {
        return std::make_unique<testing::ForwardingWaveOut>(
            openSilentWaveOut(rate * fastClockSpeed, channels, bufferMs), rate);
    });
    return true;
}();

} // namespace
