// SPDX-License-Identifier: MIT
#include "platform/DataDirectory.hpp"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace cl {

namespace {

// Picks the folder for the player's data from the environment or the account, and makes throw-away
// directories that delete themselves. The choice only builds a path and leaves the disk alone. A
// temporary directory has one owner at a time, and an empty dir marks an object that owns none.
constexpr const char* kAppFolder = "chromalift";

bool IsAbsolute(const char* value) {
    // The null test must come first; an empty string fails the second test, so it counts as unset.
    return value != nullptr && value[0] == '/';
}

}  // namespace

std::filesystem::path DataDirectoryFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the base-directory convention and must be ignored:
    // honouring it would scatter progress over whatever the working directory happens to be.
    if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppFolder;
    if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    if (const passwd* account = getpwuid(getuid());
        account != nullptr && IsAbsolute(account->pw_dir)) {
        return std::filesystem::path(account->pw_dir) / ".local" / "share" / kAppFolder;
    }
    return std::filesystem::path("chromalift-data");
}

std::filesystem::path DefaultDataDirectory() {
    return DataDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::string name = prefix;
    for (char& ch : name) {
        // A slash would split the name into folders that need not exist, and mkdtemp makes only
        // the last one.
        if (ch == '/') ch = '_';
    }
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "XXXXXX")).string();
    // mkdtemp writes the final name over the six X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot create a temporary directory from " + pattern);
    }
    dir = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    Remove();
}

TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept
    : dir(std::exchange(other.dir, {})) {}

TemporaryDirectory& TemporaryDirectory::operator=(TemporaryDirectory&& other) noexcept {
    if (this != &other) {
        // The directory held so far goes first, or its path would be lost and the folder left
        // behind; the self check above keeps an object from deleting its own.
        Remove();
        dir = std::exchange(other.dir, {});
    }
    return *this;
}

void TemporaryDirectory::Remove() noexcept {
    if (dir.empty()) return;
    std::error_code ec;  // a leftover temporary directory is not worth a crash in a destructor
    std::filesystem::remove_all(dir, ec);
    dir.clear();
}

}  // namespace cl
