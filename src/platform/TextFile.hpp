// SPDX-License-Identifier: MIT
// Whole-file text reading with a size bound, and atomic whole-file replacement: the two ways the
// game and its tools touch text files on disk (the level file, the text resources).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

// Reads the whole regular file at path as bytes, refusing anything larger than maxBytes, and
// anything that is not a regular file (a directory, a pipe or a device could block or never end).
// On failure returns nullopt and, when reason is given, a one-line explanation in *reason.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* reason = nullptr);

// Replaces the content of the file at path with text so that a crash or power loss at any moment
// leaves either the old file or the new one, never a mix: writes a temporary file beside it,
// flushes it to disk, renames it over path and flushes the directory. A symbolic link at path is
// followed, so the file it names is replaced and the link stays. An existing file keeps its
// permission bits. Returns false (old file untouched, temporary removed) with *reason on failure.
bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text,
                             std::string* reason = nullptr);

}  // namespace cl
