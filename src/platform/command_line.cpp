// SPDX-License-Identifier: MIT
#include "platform/command_line.h"

namespace zorvik {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // With an argc of 0 there is no program name to skip, and both ends meet in an empty range.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void writeToParentConsole() {}

} // namespace zorvik
