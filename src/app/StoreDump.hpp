// SPDX-License-Identifier: MIT
// --store-dump: prints the player's store for testers and bug reports, without changing it.
#pragma once

#include <filesystem>
#include <ostream>

namespace cl {

// Prints every entry of the store in dataDir, in byte order of the keys, one per line:
// key TAB type (int, float or text) TAB value. Floats in their shortest round-trip form; in keys
// and texts a tab, a line feed and a backslash are written as \t, \n and \\. With no store it
// prints nothing and returns 0; a file that is not a readable store is reported on `err` and
// gives 1. Opens the store read-only and never creates the directory or the file.
int RunStoreDump(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace cl
