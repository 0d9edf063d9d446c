// SPDX-License-Identifier: MIT
#include "platform/player/wave_out.h"

#include "platform/player/device_wave_out.h"
#include "platform/player/silent_wave_out.h"

#include <cstdio>

namespace zorvik {
namespace {

// A function's static, so that an opener put in place while other files are still being initialised stays.
WaveOutOpener& testOpener() {
    static WaveOutOpener opener;
    return opener;
}

} // namespace

// Affects later openWaveOut calls only; an output already open stays as it is. No lock guards the
// opener, so set it while no other thread opens an output.
void useWaveOutOpener(WaveOutOpener opener) {
    testOpener() = std::move(opener);
}

std::unique_ptr<WWaveOut> openWaveOut(unsigned rate, unsigned channels, unsigned bufferMs) {
    // The opener's result is final, null included: neither the device nor the silent output is
    // tried after it.
    if (testOpener())
        return testOpener()(rate, channels, bufferMs);
    std::string why;
    if (std::unique_ptr<WWaveOut> device = openDeviceWaveOut(rate, channels, bufferMs, why))
        return device;
    std::fprintf(stderr, "zorvik: no sound device or sound server answered; the show plays silently (%s)\n",
                 why.c_str());
    return openSilentWaveOut(rate, channels, bufferMs);
}

std::unique_ptr<WWaveOut> openSilentWaveOut(unsigned rate, unsigned channels, unsigned bufferMs) {
    constexpr std::uint64_t periodFrames = 1024;
    // Multiplied in 64 bits before the division: 44100 frames/s and 250 ms give 11025 frames.
    return std::make_unique<SilentWaveOut>(rate, channels, std::uint64_t{rate} * bufferMs / 1000,
                                           periodFrames);
}

} // namespace zorvik
