// SPDX-License-Identifier: MIT
#pragma once

#include "picture.h"

#include <string>

namespace zorvik {

// Writes the picture as an opaque 8-bit RGB PNG, top row first. The file appears whole or not at all: it
// is written beside its final name and renamed. Returns an error text, empty on success.
std::string writePng(const std::string& path, const Picture& picture);

} // namespace zorvik
