// SPDX-License-Identifier: MIT
#include "platform/TextFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace cl {
namespace {

void SetReason(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes a descriptor on every way out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Returns close's own result, since a failed close can mean lost written data.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text, int& error) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary files of this writer that a killed process left beside `target` (named
// .NAME.tmp-PID-N, PID no longer running) are removed; a live process's may be in use.
void RemoveStaleTemporaries(const std::filesystem::path& directory,
                            const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* digits = name.c_str() + prefix.size();
        char* stop = nullptr;
        const long pid = std::strtol(digits, &stop, 10);
        if (stop == digits || *stop != '-' || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;  // another writer may remove it first
        std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* reason) {
    // O_NONBLOCK keeps the open itself from waiting on a pipe with no writer; the type check below
    // then refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        SetReason(reason, "cannot open: " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetReason(reason, "cannot query the file: " + ErrnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        SetReason(reason, "not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        SetReason(reason, std::to_string(info.st_size) + " bytes, larger than the limit of " +
                              std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }

    // The size seen by fstat is only a hint (the file may grow while it is read), so the read
    // itself stops one byte past the limit.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetReason(reason, "cannot read: " + ErrnoText(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            SetReason(reason, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text,
                             std::string* reason) {
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::canonical(path, ec);
        if (ec) {
            SetReason(reason, "cannot follow the link: " + ec.message());
            return false;
        }
    }
    if (std::filesystem::is_directory(target, ec)) {
        SetReason(reason, "is a directory");
        return false;
    }
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";

    RemoveStaleTemporaries(directory, target);

    // O_EXCL on a fresh name in the same directory: rename is only atomic within one file system.
    // Creating with 0666 lets the umask decide a new file's bits, as an ordinary open would.
    std::string temporary;
    FileDescriptor fd(-1);
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = (directory / ("." + target.filename().string() + ".tmp-" +
                                  std::to_string(::getpid()) + "-" + std::to_string(attempt)))
                        .string();
        fd.Reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd.valid() && errno != EEXIST) break;
    }
    if (!fd.valid()) {
        SetReason(reason, "cannot create a temporary file in " + directory.string() + ": " +
                              ErrnoText(errno));
        return false;
    }
    auto fail = [&](const std::string& why) {
        fd.Close();
        ::unlink(temporary.c_str());
        SetReason(reason, why);
        return false;
    };

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 &&
        ::fchmod(fd.get(), existing.st_mode & 07777) != 0) {
        return fail("cannot copy the permissions: " + ErrnoText(errno));
    }
    int error = 0;
    if (!WriteAll(fd.get(), text, error)) return fail("cannot write: " + ErrnoText(error));
    if (::fsync(fd.get()) != 0) return fail("cannot flush to disk: " + ErrnoText(errno));
    if (!fd.Close()) return fail("cannot close: " + ErrnoText(errno));
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot replace the file: " + ErrnoText(errno));
    }

    // Makes the rename itself survive a power loss. Best effort: the new content is in place by now
    // and some file systems cannot flush a directory, so a failure here is not a failed write.
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
    return true;
}

}  // namespace cl
