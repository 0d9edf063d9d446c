// SPDX-License-Identifier: MIT
#include "typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace zorvik::paint {

namespace {
// The header holds void pointers, which spares its users the FreeType headers; this restores the
// type.
FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}
} // namespace

// A constructor that throws never gets its destructor run, so the library is released by hand when
// the face cannot be opened.
Typeface::Typeface(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib))
        throw std::runtime_error("FreeType could not start");
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &f)) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot open the typeface " + path +
                                 " (Debian package fonts-league-spartan)");
    }
    face = f;
}

Typeface::~Typeface() {
    // The face goes first, because closing the library would destroy it as well.
    FT_Done_Face(asFace(face));
    FT_Done_FreeType(static_cast<FT_Library>(library));
}

// Call this before render. A width of 0 tells FreeType to use the height for both.
void Typeface::setPixelSize(int pixels) {
    if (FT_Set_Pixel_Sizes(asFace(face), 0, pixels))
        throw std::runtime_error("the typeface cannot be set to " + std::to_string(pixels) + " pixels");
}

Glyph Typeface::render(char32_t character) const {
    FT_Face f = asFace(face);
    if (FT_Load_Char(f, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
        throw std::runtime_error("the typeface has no glyph for character " + std::to_string(character));
    const FT_GlyphSlot slot = f->glyph;
    Glyph g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    // FreeType counts the advance in 64ths of a pixel; adding 32 rounds to the nearest: 680
    // becomes 11.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
    // Copied out because the next load reuses the slot. Rows there lie pitch bytes apart, which
    // may exceed the width.
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<std::size_t>(y) * g.width + x] =
                slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return g;
}

} // namespace zorvik::paint
