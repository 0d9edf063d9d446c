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

// The folder right under /tmp that holds path ("/tmp/x/y" gives "x"), or "" where path is elsewhere.
std::string topUnderTmp(const std::string& path) {
    const std::string tmp = "/tmp/";
    if (path.compare(0, tmp.size(), tmp) != 0)
        return std::string();
    return path.substr(tmp.size(), path.find('/', tmp.size()) - tmp.size());
}

// A clone built under /tmp would vanish under the private /tmp: its folder is bound back in from the old one.
bool keepUnderTmp(int oldTmp, const std::string& path) {
    const std::string top = topUnderTmp(path);
    if (top.empty())
        return true;
    const std::string target = "/tmp/" + top;
    const std::string source = "/proc/self/fd/" + std::to_string(oldTmp) + "/" + top;
    mkdir(target.c_str(), 0755);
    return mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
}

std::string ownExecutable() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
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
        const int oldTmp = open("/tmp", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0)
            return failed("cannot mount a private /tmp");
        const bool kept = keepUnderTmp(oldTmp, ZORVIK_SOURCE_DIR) && keepUnderTmp(oldTmp, ownExecutable());
        close(oldTmp);
        if (!kept)
            return failed("cannot keep the build under the private /tmp");
        // X servers put their sockets here and refuse a folder they cannot trust.
        mkdir("/tmp/.X11-unix", 01777);
        chmod("/tmp/.X11-unix", 01777);
        return std::string();
    }();
    return answer;
}

} // namespace zorvik::testing
