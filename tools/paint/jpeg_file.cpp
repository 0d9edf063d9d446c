// SPDX-License-Identifier: MIT
#include "files.h"

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>

namespace zorvik::paint {

Bytes encodeJpeg(const Image& image, int quality) {
    if (image.hasAlpha())
        throw std::runtime_error("a JPEG cannot keep an alpha channel");
    // Without alpha this is three bytes per pixel with no row padding, the layout that the row
    // pointer below relies on.
    const Bytes pixels = image.toBytes();
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer, enlarges it as needed and updates both variables; freeing
    // it is left to the caller.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = image.width();
    cinfo.image_height = image.height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // writes the JFIF marker
    // Has to follow jpeg_set_defaults, which would reset the quality; the same goes for the
    // settings below.
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW; // exact integer transform: the same bytes everywhere
    // The defaults halve the colour resolution both ways; factors of 1 for each component give
    // 4:4:4.
    for (int i = 0; i < cinfo.num_components; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) *
                                                                image.width() * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied after jpeg_finish_compress, because the last bytes and the final size are written
    // there.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

} // namespace zorvik::paint
