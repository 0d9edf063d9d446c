// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <unistd.h>

namespace zorvik {

template <typename F> auto withEngineLogOnStderr(F f) -> decltype(f()) {
    // Flushed first, or text already buffered for standard output would come out on standard
    // error.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    struct Restore {
        int saved;
        ~Restore() {
            // The engine's buffered lines must leave before descriptor 1 is put back; this runs
            // after f returns or throws.
            std::fflush(stdout);
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
    } restore{savedStdout};
    return f();
}

} // namespace zorvik
