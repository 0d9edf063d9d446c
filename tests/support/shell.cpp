// SPDX-License-Identifier: MIT
#include "support/shell.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zorvik::testing {

// Small helpers that read a steady clock, capture a command's output through a pipe and load a
// file whole.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string shellOutput(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.append(buffer, n);
        pclose(pipe);
    }
    // Strips every trailing line break, not just one: "a\r\n\n" becomes "a", and output of line
    // breaks alone becomes empty.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields no characters, so the result is empty, as for an empty
    // file.
    text << in.rdbuf();
    return text.str();
}

} // namespace zorvik::testing
