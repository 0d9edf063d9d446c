// SPDX-License-Identifier: MIT
#pragma once

// The resource table (assets/resources.txt) as the picture tool and the tests read it: one row per embedded
// file, with the painting that makes it and what the picture must be.

#include <string>
#include <vector>

namespace zorvik::paint {

struct ResourceRow {
    std::string name;     // stored name, the file of that name in assets/
    std::string type;     // BILD, MP3 or ICON
    std::string painting; // what paints it; empty for a file no painting makes
    int width = 0, height = 0, channels = 0;
    std::string edges; // "wrap", "wrap-x", "cutout" or "-"
};

// Every row, in table order; throws std::runtime_error naming the line of a row it cannot read.
std::vector<ResourceRow> readResourceTable(const std::string& path);

// The rows of the pictures, the font among them (type BILD).
std::vector<ResourceRow> pictureRows(const std::string& path);

} // namespace zorvik::paint
