// SPDX-License-Identifier: MIT
#include "png_writer.h"

#include "partial_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zorvik {
namespace {

// Encodes a bottom-up RGBA picture as a PNG and gives it its final name only once the writing has
// succeeded. writePng opens a PartialFile, turns its descriptor into a stream, lists the rows top
// first and passes them to encode, which drives libpng. A libpng error leaves its text in the
// PngError and jumps back into encode, which then returns false. writePng reports the first
// failure it met and commits only when there was none.
struct PngError {
    std::string text;
};

// libpng requires its error handler not to return, hence the jump. The text is copied first,
// because writePng reads it after encode has given up.
void onPngError(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->text = message;
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing its warnings on standard error.
void onPngWarning(png_structp, png_const_charp) {}

// libpng reports trouble by a long jump, so nothing with a destructor may live in this frame.
bool encode(std::FILE* file, const Picture& picture, const png_bytep* rows, PngError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp yields 0 when set and 1 after an error in the calls below, so their failures all end
    // in this cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows carry a fourth byte (alpha) that the file leaves out.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string writePng(const std::string& path, const Picture& picture) {
    PartialFile partial;
    if (std::string error = partial.open(path); !error.empty())
        return error;
    std::FILE* file = fdopen(partial.release(), "wb");
    if (!file)
        return "cannot write " + path + ": " + std::strerror(errno);
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    // Row 0 of a Picture is the bottom one: at height 3 the pointers go to rows 2, 1 and 0.
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(picture.row(picture.height - 1 - y));
    PngError error;
    std::string failure;
    if (!encode(file, picture, rows.data(), error))
        failure = error.text.empty() ? "PNG encoding failed" : error.text;
    // Buffered bytes may meet a full disk only here. An earlier failure is kept, being nearer the
    // cause.
    if (std::fflush(file) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (std::fclose(file) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (!failure.empty())
        return "cannot write " + path + ": " + failure;
    // Remaking the stills of a folder is what they are for.
    return partial.commit(Existing::replace);
}

} // namespace zorvik
