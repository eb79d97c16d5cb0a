// SPDX-License-Identifier: MIT
// The designers' level-file tools behind --check-levels and --format-levels: a report on a level
// file's levels and problems, and its rewrite in the canonical form the editor writes.
#pragma once

#include <filesystem>
#include <ostream>

namespace cl {

// Checks the level file: one line per level on out (index, listed rows × columns, moves, colours,
// goals), one line per problem on err, each naming the level, then a summary line on out. Returns
// 1 when any problem is an error (unreadable file or JSON, unusable value, bad design text,
// typeCount outside 1..8, a negative move limit or goal count, fewer than 29 levels), else 0;
// unknown goal codes, unknown keys and missing keys are warnings.
int RunCheckLevels(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Rewrites the level file in the canonical form, atomically, naming on err each unknown key it
// drops. A file that does not load is left untouched and the result is 1; otherwise 0.
int RunFormatLevels(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace cl
