// SPDX-License-Identifier: MIT
#pragma once

// What the process was started with, the same way on both systems.

#include <string>
#include <vector>

namespace zorvik {

// The arguments after the program's name, in UTF-8. On Linux they are main's; on Windows they are read from
// the UTF-16 command line, so that any letters reach the option parser whatever the system's code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Where the process has no terminal of its own to write to (a Windows program of the desktop, started from
// a console), standard output and standard error go to the console it was started from, unless they were
// redirected; nothing changes where there is none. Nothing to do on Linux.
void writeToParentConsole();

} // namespace zorvik
