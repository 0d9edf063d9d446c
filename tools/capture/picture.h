// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

namespace zorvik {

// One frame as OpenGL reads it: 8-bit RGBA, bottom row first. Alpha is not part of the picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    Picture() = default;
    Picture(int pixelsWide, int pixelsHigh)
        : width(pixelsWide), height(pixelsHigh), rgba(static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4) {
    }

    const unsigned char* row(int fromBottom) const {
        return rgba.data() + static_cast<std::size_t>(fromBottom) * width * 4;
    }
};

} // namespace zorvik
