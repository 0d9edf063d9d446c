// SPDX-License-Identifier: MIT
#pragma once

// The tempo-synced delay: dotted eighths bouncing between left and right.

#include "audio_buffer.h"

namespace zorvik {

class Echo {
  public:
    Echo(double delayBeats, double repeatGain);
    // Replaces the buffer's contents by the echoes of them (wet only).
    void process(StereoBuffer& buffer) const;

  private:
    double delaySamples;
    double feedback;
};

} // namespace zorvik
