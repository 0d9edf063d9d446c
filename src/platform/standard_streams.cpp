// SPDX-License-Identifier: MIT
#include "platform/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zorvik {

void openClosedStandardStreams() {
    // open() takes the lowest free number, so going up from 0 fills each closed one in turn.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR);
    }
}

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
