// SPDX-License-Identifier: MIT
#include "platform/standard_streams.h"

#include <cerrno>
#include <cstring>

namespace zorvik {

bool finishOutput(std::FILE* stream, const char* program, const char* what) {
    // A write error may have been met by an earlier write, or only now by the flush.
    const bool failedBefore = std::ferror(stream) != 0;
    errno = 0;
    const bool closed = std::fclose(stream) == 0;
    if (!failedBefore && closed)
        return true;
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write to %s%s%s\n", program, what, error ? ": " : "",
                 error ? std::strerror(error) : "");
    return false;
}

} // namespace zorvik
