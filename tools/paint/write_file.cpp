// SPDX-License-Identifier: MIT
#include "files.h"

#include <fstream>
#include <stdexcept>

namespace zorvik::paint {

// Replaces any earlier content at path, so empty bytes leave an empty file.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, whose failbit the write leaves set.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace zorvik::paint
