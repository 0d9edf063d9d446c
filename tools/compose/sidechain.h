// SPDX-License-Identifier: MIT
#pragma once

// The kick ducking the bass and pads: a gain that dips on every kick and recovers before the next beat.

#include "note.h"

#include <vector>

namespace zorvik {

class Sidechain {
  public:
    // The kicks that duck, in any order.
    explicit Sidechain(const std::vector<Note>& kicks);
    // Gain at a sample for a ducking depth between 0 (none) and 1 (silence on the kick).
    double gain(long sample, double depth);

  private:
    std::vector<double> starts; // exact sample positions, ascending
    std::vector<double> strengths;
    std::size_t next = 0;
};

} // namespace zorvik
