/*
 * Picks the sound output: ALSA if it opens, otherwise a silent one with the same rate and
 * channels, so the caller gets an output either way.
 */
#include "runtime/player/wave_out.h"

#include "runtime/player/alsa_wave_out.h"
#include "runtime/player/silent_wave_out.h"

#include <cstdio>

namespace zorvik {

std::unique_ptr<WWaveOut> openWaveOut(unsigned rate, unsigned channels, unsigned bufferMs) {
    std::string why;
    if (std::unique_ptr<AlsaWaveOut> alsa = AlsaWaveOut::open(rate, channels, bufferMs, why))
        return alsa;
    std::fprintf(stderr, "zorvik: no sound device (%s); the show plays silently\n", why.c_str());
    constexpr std::uint64_t periodFrames = 1024;
    // The buffer length becomes frames, widened to 64 bits before multiplying: 44100 Hz and 100 ms
    // give 4410.
    return std::make_unique<SilentWaveOut>(rate, channels, std::uint64_t{rate} * bufferMs / 1000,
                                           periodFrames);
}

} // namespace zorvik
