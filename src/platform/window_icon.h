// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

namespace zorvik {

// The true-colour bitmap images of an icon file, as a window manager reads a window's icon (_NET_WM_ICON):
// for each image its width, its height, then its pixels row by row from the top as 0xAARRGGBB, transparent
// where the icon's mask says so. Images the icon holds in other forms (palettes, PNG) are left out; bytes
// that are not an icon file give nothing.
std::vector<unsigned long> windowIconCardinals(const unsigned char* data, std::size_t size);

} // namespace zorvik
