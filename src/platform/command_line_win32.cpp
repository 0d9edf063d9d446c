// SPDX-License-Identifier: MIT
#include "platform/command_line.h"

#include "core/utf8.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

namespace zorvik {

std::vector<std::string> commandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

namespace {

// A handle the process can write to: a file or a pipe it was given, or a console it already has.
bool writable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void writeToParentConsole() {
    const bool outGiven = writable(STD_OUTPUT_HANDLE);
    const bool errGiven = writable(STD_ERROR_HANDLE);
    if ((outGiven && errGiven) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outGiven)
        std::freopen("CONOUT$", "w", stdout);
    if (!errGiven && std::freopen("CONOUT$", "w", stderr))
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}

} // namespace zorvik
