// SPDX-License-Identifier: MIT
#include "support/scratch_dir.h"

#include "platform/temporary_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace zorvik::testing {

// Makes a uniquely named folder by letting mkdtemp fill in the six X's in place, and removes the
// whole tree on destruction; a failed mkdtemp leaves the name empty, which the destructor skips.
ScratchDir::ScratchDir(const std::string& prefix) {
    const std::string pattern = temporaryPath(prefix + "-XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        folder = name.data();
}

ScratchDir::~ScratchDir() {
    if (folder.empty())
        return;
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing from the
    // destructor.
    std::filesystem::remove_all(folder, ignored);
}

} // namespace zorvik::testing
