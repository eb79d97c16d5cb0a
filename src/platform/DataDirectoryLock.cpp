// SPDX-License-Identifier: MIT
#include "platform/DataDirectoryLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/RegularFile.hpp"

namespace cl {

DataDirectoryLock::Attempt DataDirectoryLock::TryAcquire(const std::filesystem::path& dataDir) {
    Attempt attempt;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        attempt.reason = "cannot create " + dataDir.string() + ": " + ec.message();
        return attempt;
    }
    const std::filesystem::path file = dataDir / kFileName;
    std::string why;
    const int fd = OpenRegularFile(file, O_RDWR | O_CREAT, 0644, &why);
    if (fd < 0) {
        attempt.reason = file.string() + ": " + why;
        return attempt;
    }
    // flock belongs to the open file, not the process, and O_CLOEXEC keeps it from children (the
    // editor's plays), so only this process holds it and only for as long as it lives.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char text[32] = {};
            if (::pread(fd, text, sizeof text - 1, 0) > 0) attempt.holder = std::atol(text);
            attempt.outcome = Outcome::InUse;
        } else {
            attempt.reason = file.string() + ": " + std::strerror(error);
        }
        ::close(fd);
        return attempt;
    }
    // The holder's process id, for the message a second copy prints; the lock is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool noted = ::ftruncate(fd, 0) == 0 &&
                       ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;  // a lock without the id works all the same
    attempt.outcome = Outcome::Held;
    attempt.lock.reset(new DataDirectoryLock(fd));
    return attempt;
}

DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);
}

}  // namespace cl
