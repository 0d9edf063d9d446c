// SPDX-License-Identifier: MIT
#include "platform/temporary_path.h"

#include <cstdlib>

namespace zorvik {

// Builds the path without creating anything: with TMPDIR set to /var/tmp, name x gives /var/tmp/x.
std::string temporaryPath(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/" + name;
}

} // namespace zorvik
