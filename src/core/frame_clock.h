// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zorvik {

// The show ends this long before its track does.
constexpr std::uint32_t endMargin = 200;

// True once the player's position has reached the track's length less the end margin; unsigned, as the
// player reports both. A track shorter than the margin is over at once (its length less the margin would
// wrap round to a position never reached).
constexpr bool trackOver(std::uint32_t position, std::uint32_t length) {
    return length <= endMargin || position >= length - endMargin;
}

// The frame loop's music clock: the reported position held so that it never goes back, and the advance
// since the previous frame. The delta stays 0 until a clock above 0 has been seen, so the first frame
// never moves anything by a speed.
class FrameClock {
  public:
    void advance(int position) {
        clock = position < previous ? previous : position;
        if (previous > 0)
            delta = clock - previous;
        previous = clock;
    }

    int clock = 0;
    int delta = 0;

  private:
    int previous = 0;
};

} // namespace zorvik
