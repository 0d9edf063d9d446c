// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik {

// name under the folder for temporary files: TMPDIR, or /tmp where it is unset or empty (on Windows the
// user's folder for them, as GetTempPath finds it). For mkstemp and
// its kin, so that a viewer's or a test runner's choice of that folder holds for every file the programs
// make.
std::string temporaryPath(const std::string& name);

} // namespace zorvik
