// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik::testing {

// Runs a shell command and returns its standard output (trailing newline removed).
std::string shellOutput(const std::string& command);

std::string readFile(const std::string& path);

// Milliseconds on the monotonic clock.
long long nowMs();

} // namespace zorvik::testing
