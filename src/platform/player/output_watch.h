// SPDX-License-Identifier: MIT
#pragma once

// Whether a sound output still plays what it is given, whatever the output: one rule for every system's
// device. An output is given up when it says it failed (at any point, the end of the stream included), or
// when it neither takes nor plays a frame for stallTime while frames wait for it: a sound server that died
// can leave a device that takes nothing, plays nothing and reports no error.

#include <cstdint>

namespace zorvik {

class OutputWatch {
  public:
    // stallTime in ns: a few of the output's buffer lengths, so that a slow start is not a stall.
    explicit OutputWatch(std::int64_t stallTime);

    // At monotonic time now (ns) the output has taken `written` frames and played `played` of them, and
    // said (or not) that it failed; framesWaiting when the writer holds frames for it or it holds frames
    // it has not played. True when it is to be given up.
    bool givenUp(std::int64_t now, std::uint64_t written, std::uint64_t played, bool framesWaiting,
                 bool failed);

    // Why the latest givenUp was true: a stall rather than a failure the output reported.
    bool stalled() const { return stall; }

  private:
    std::int64_t limit;
    bool watching = false;
    std::int64_t since = 0; // when the output last took or played a frame, or had nothing to do
    std::uint64_t lastWritten = 0;
    std::uint64_t lastPlayed = 0;
    bool stall = false;
};

} // namespace zorvik
