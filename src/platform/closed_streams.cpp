// SPDX-License-Identifier: MIT
#include "platform/standard_streams.h"

#include <cerrno>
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

} // namespace zorvik
