// SPDX-License-Identifier: MIT
#include "partial_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

// rename that never replaces a file at to: atomic where the file system can, by a hard link elsewhere (NFS).
int renameKeeping(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (link(from, to) != 0)
        return -1;
    unlink(from);
    return 0;
}

} // namespace

std::string existsMessage(const std::string& path) {
    return path + " exists already: give -y or --force to replace it";
}

std::string PartialFile::open(const std::string& finalPath) {
    discard();
    path = finalPath;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "cannot write " + path + ": it is a folder";
    partial = path + ".partial-XXXXXX";
    fd = mkostemp(partial.data(), O_CLOEXEC);
    if (fd < 0) {
        partial.clear();
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    removedOnDisplayLoss = std::make_unique<RemovedOnDisplayLoss>(partial);
    // mkstemp makes the file private.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return "";
}

int PartialFile::release() {
    const int released = fd;
    fd = -1;
    return released;
}

std::string PartialFile::commit(Existing existing) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    const int moved = existing == Existing::replace ? std::rename(partial.c_str(), path.c_str())
                                                    : renameKeeping(partial.c_str(), path.c_str());
    if (moved == 0) {
        removedOnDisplayLoss.reset();
        partial.clear();
        return "";
    }
    if (errno != EEXIST)
        return "cannot write " + path + ": " + std::strerror(errno);
    // A file made at the final path while this one was written: both are kept, the work of this run too.
    const std::string kept = partial;
    removedOnDisplayLoss.reset();
    partial.clear();
    return existsMessage(path) + " (it appeared while this was written, which is kept as " + kept + ")";
}

void PartialFile::discard() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (!partial.empty())
        unlink(partial.c_str());
    removedOnDisplayLoss.reset();
    partial.clear();
}

} // namespace zorvik
