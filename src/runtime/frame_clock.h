#pragma once

namespace zorvik {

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
