// SPDX-License-Identifier: MIT
// Opening files of a user's directory safely: a pipe, a device or a directory put where a file
// is expected must give a clear error, never an open that waits for ever or reads without end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace cl {

// Opens path with `flags` (O_CLOEXEC added) without waiting, then checks that what was opened is
// a regular file and clears the non-blocking mode again. Returns the descriptor, or -1 with a
// one-line reason ("not a regular file", or the system's error) in *reason.
int OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0,
                    std::string* reason = nullptr);

// For files that another library opens by name (the store's database and its side files): true
// when nothing is at path or it is a regular file; otherwise false with *reason as above.
bool AbsentOrRegularFile(const std::filesystem::path& path, std::string* reason = nullptr);

}  // namespace cl
