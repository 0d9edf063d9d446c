// SPDX-License-Identifier: MIT
#pragma once

// The shared room: a feedback delay network, fed by every instrument's send.

#include "audio_buffer.h"
#include "filters.h"

#include <array>
#include <vector>

namespace zorvik {

class Reverb {
  public:
    // decaySeconds: time for the tail to fall by 60 dB in the mid range. width: how much of the difference
    // between its two sides the room keeps, 1 for two unrelated sides, 0 for one in the middle.
    explicit Reverb(double decaySeconds, double width = 1.0);
    // Replaces the buffer's contents by the room's answer to them (wet only).
    void process(StereoBuffer& buffer);

  private:
    static constexpr int lineCount = 8;
    struct Line {
        std::vector<double> samples;
        std::size_t pos = 0;
        double gain = 1;
        OnePole damping;
    };
    std::array<Line, lineCount> lines;
    std::vector<double> preDelayLeft, preDelayRight;
    std::size_t preDelayPos = 0;
    double width;
};

} // namespace zorvik
