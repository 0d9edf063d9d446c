// SPDX-License-Identifier: MIT
#pragma once

// FreeType rendering of one typeface at one pixel size: grey coverage bitmaps of single characters.

#include <cstdint>
#include <string>
#include <vector>

namespace zorvik::paint {

struct Glyph {
    int left = 0, top = 0;              // bitmap offset from the pen on the baseline (top is upward)
    int width = 0, rows = 0;            // bitmap size
    int advance = 0;                    // pen movement in whole pixels
    std::vector<std::uint8_t> coverage; // rows x width, 0 = none, 255 = full
};

class Typeface {
  public:
    explicit Typeface(const std::string& path);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    void setPixelSize(int pixels);
    Glyph render(char32_t character) const;

  private:
    void* library = nullptr;
    void* face = nullptr;
};

} // namespace zorvik::paint
