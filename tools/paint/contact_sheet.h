// SPDX-License-Identifier: MIT
#pragma once

#include "image.h"
#include "typeface.h"

#include <string>
#include <vector>

namespace zorvik::paint {

struct SheetEntry {
    std::string label;
    Image image;
};

// Every picture shrunk onto one labelled sheet, for the README.
Image paintContactSheet(const std::vector<SheetEntry>& entries, Typeface& labels);

} // namespace zorvik::paint
