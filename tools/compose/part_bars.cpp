// SPDX-License-Identifier: MIT
#include "part_bars.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace zorvik {

// Keeps the parts with a running table of start bars one entry longer than the list, so a part's
// end is simply the next entry, and looks parts up by id after the constructor has refused
// duplicates.
PartBars::PartBars() : PartBars({std::begin(sceneParts), std::end(sceneParts)}) {}

PartBars::PartBars(std::vector<ScenePart> parts) : list(std::move(parts)), starts{0} {
    if (list.empty()) {
        throw std::invalid_argument("the piece needs at least one part");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].bars <= 0) {
            throw std::invalid_argument(std::string("the part \"") + list[i].part + "\" has no length");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (list[j].id == list[i].id) {
                throw std::invalid_argument(std::string("the part \"") + list[i].part + "\" is listed twice");
            }
        }
        // Lengths of 4, 8 and 4 bars leave starts as 0, 4, 12, 16.
        starts.push_back(starts.back() + list[i].bars);
    }
}

std::size_t PartBars::indexOf(Part part) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == part) {
            return i;
        }
    }
    throw std::out_of_range("the piece has no part " + std::to_string(static_cast<int>(part)));
}

int PartBars::place(int showBar) const {
    std::size_t i = 0;
    // A bar past the show's end stays with the last part; start then throws if this list lacks the
    // part found.
    while (i + 1 < scenePartCount && showBar >= partToBar(i)) {
        ++i;
    }
    return start(sceneParts[i].id) + (showBar - partFromBar(i));
}

} // namespace zorvik
