// SPDX-License-Identifier: MIT
#include "platform/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cl {

int OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode,
                    std::string* reason) {
    // O_NONBLOCK keeps the open itself from waiting on a pipe with no writer (or reader).
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        if (reason) *reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    const bool queried = ::fstat(fd, &info) == 0;
    // Saved at once, because the close below may overwrite errno.
    const int error = errno;
    if (!queried || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (reason) *reason = queried ? "not a regular file" : std::strerror(error);
        return -1;
    }
    // Only the non-blocking bit is cleared, so status flags given by the caller, such as O_APPEND,
    // stay set.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool AbsentOrRegularFile(const std::filesystem::path& path, std::string* reason) {
    struct stat info {};
    // lstat looks at a link itself, so a dangling link does not count as absent: it goes on to the
    // open, which fails and gives the reason. A missing parent directory also gives ENOENT and so
    // counts as absent.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        if (reason) *reason = std::strerror(errno);
        return false;
    }
    const int fd = OpenRegularFile(path, O_RDONLY, 0, reason);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace cl
