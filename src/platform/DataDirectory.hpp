// SPDX-License-Identifier: MIT
// Where the player's data (store, analytics log) lives, and throw-away data directories for
// headless runs and tests, so those never touch a player's progress.
#pragma once

#include <filesystem>
#include <string>

namespace cl {

// The player's data directory: $XDG_DATA_HOME/chromalift when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/chromalift. Reads the environment at each call; creates nothing.
std::filesystem::path DefaultDataDirectory();

// The same rule on given values (null for an unset variable), so it is testable without touching
// the environment. Without a usable home directory it falls back to the account's home from the
// password database, and as a last resort to "chromalift-data" in the working directory.
std::filesystem::path DataDirectoryFor(const char* xdgDataHome, const char* home);

// A fresh, uniquely named directory under the system temporary directory, removed with all its
// contents when this object is destroyed. Throws std::system_error if it cannot be created.
class TemporaryDirectory {
  public:
    // `prefix` begins the directory's name (a '/' in it is replaced by '_').
    explicit TemporaryDirectory(const std::string& prefix = "chromalift-");
    ~TemporaryDirectory();
    TemporaryDirectory(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory& operator=(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory; valid until this object is destroyed or moved from (then empty).
    const std::filesystem::path& path() const { return dir; }

  private:
    void Remove() noexcept;

    std::filesystem::path dir;
};

}  // namespace cl
