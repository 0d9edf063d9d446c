// SPDX-License-Identifier: MIT
#include "platform/temporary_path.h"

#include "core/utf8.h"

#include <windows.h>

namespace zorvik {

std::string temporaryPath(const std::string& name) {
    // The user's folder for temporary files (TMP, TEMP, the profile's own), with its closing backslash.
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return ".\\" + name;
    return utf8(folder) + name;
}

} // namespace zorvik
