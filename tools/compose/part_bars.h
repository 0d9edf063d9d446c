// SPDX-License-Identifier: MIT
#pragma once

// The show's parts laid end to end from bar 0, as the piece follows them: the show's own (core/show_time.h),
// or a copy with a part put in or resized, which is how a test shows that the score follows the table.

#include "core/show_time.h"

#include <cstddef>
#include <vector>

namespace zorvik {

class PartBars {
  public:
    // The show's own parts.
    PartBars();
    // Throws std::invalid_argument for an empty list, a part listed twice or one of no length.
    explicit PartBars(std::vector<ScenePart> parts);

    const std::vector<ScenePart>& parts() const { return list; }
    int startAt(std::size_t index) const { return starts[index]; }
    int endAt(std::size_t index) const { return starts[index + 1]; }
    int endBar() const { return starts.back(); }
    // Where a part begins and ends; throws std::out_of_range for one the list lacks.
    int start(Part part) const { return startAt(indexOf(part)); }
    int end(Part part) const { return endAt(indexOf(part)); }
    std::size_t indexOf(Part part) const;
    // A bar of the show's own time (a picture's change, a shatter hit) at the same distance from the start
    // of its part here.
    int place(int showBar) const;

  private:
    std::vector<ScenePart> list;
    std::vector<int> starts; // one for every part, then the end
};

} // namespace zorvik
