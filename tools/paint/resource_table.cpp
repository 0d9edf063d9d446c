// SPDX-License-Identifier: MIT
#include "resource_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zorvik::paint {

// One bad row fails the whole read. Blank lines and those starting with # are skipped but still
// counted, so the number in the error matches the file.
std::vector<ResourceRow> readResourceTable(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read the resource table " + path);
    std::vector<ResourceRow> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream fields(line);
        ResourceRow row;
        if (!(fields >> row.name) || row.name[0] == '#')
            continue;
        const bool typed = static_cast<bool>(fields >> row.type);
        // A picture's row names its painting and says what it must be; another row may name a painting only.
        const bool picture = row.type == "BILD";
        // The order of the tests matters: the painting is read for any typed row, the sizes and
        // edges only for a picture. Other rows may therefore stop after the type, leaving painting
        // empty.
        if (typed && fields >> row.painting && picture)
            fields >> row.width >> row.height >> row.channels >> row.edges;
        const bool edgesKnown =
            row.edges == "wrap" || row.edges == "wrap-x" || row.edges == "cutout" || row.edges == "-";
        // A missing or non-numeric field leaves the stream failed, which only a picture's row is
        // refused for.
        if (!typed || (picture && (fields.fail() || row.width <= 0 || row.height <= 0 || row.channels <= 0 ||
                                   !edgesKnown)))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": '" + line +
                                     "' is not: name type [painting [width height channels edges]]");
        rows.push_back(row);
    }
    return rows;
}

// Reads the whole table first, so a bad row of another type throws here too.
std::vector<ResourceRow> pictureRows(const std::string& path) {
    std::vector<ResourceRow> pictures;
    for (const ResourceRow& row : readResourceTable(path))
        if (row.type == "BILD")
            pictures.push_back(row);
    return pictures;
}

} // namespace zorvik::paint
