// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/wave_out.h"

#include <memory>
#include <string>

namespace zorvik {

// The system's own sound output, 16-bit at that rate and channel count with bufferMs of sound queued: ALSA's
// default device on Linux (alsa_wave_out.cpp), WinMM's wave output on Windows (winmm_wave_out_win32.cpp).
// Null, with the reason in `why`, when there is none or it takes none of the settings.
std::unique_ptr<WWaveOut> openDeviceWaveOut(unsigned rate, unsigned channels, unsigned bufferMs,
                                            std::string& why);

} // namespace zorvik
