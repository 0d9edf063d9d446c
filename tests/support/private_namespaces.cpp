// SPDX-License-Identifier: MIT
#include "support/private_namespaces.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik::testing {
namespace {

bool writeTo(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

std::string failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::string enterPrivateNamespaces() {
    static std::string answer = [] {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        int flags = CLONE_NEWNS | CLONE_NEWNET;
        // Without root, a user namespace of our own gives the right to make the others; the user stays who
        // it was (a compositor such as sway refuses to run as root).
        if (uid != 0)
            flags |= CLONE_NEWUSER;
        if (unshare(flags) != 0)
            return failed("cannot make private mount and network namespaces (unshare)");
        if (uid != 0 &&
            !(writeTo("/proc/self/setgroups", "deny") &&
              writeTo("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
              writeTo("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")))
            return failed("cannot map the user into its namespace");
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return failed("cannot make the mounts private");
        if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0)
            return failed("cannot mount a private /tmp");
        // X servers put their sockets here and refuse a folder they cannot trust.
        mkdir("/tmp/.X11-unix", 01777);
        chmod("/tmp/.X11-unix", 01777);
        return std::string();
    }();
    return answer;
}

} // namespace zorvik::testing
