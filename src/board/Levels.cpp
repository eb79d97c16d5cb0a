// SPDX-License-Identifier: MIT
#include "board/Levels.hpp"

#include <iostream>
#include <utility>

#include "platform/Resources.hpp"
#include "platform/Singleton.hpp"
#include "platform/TextFile.hpp"

namespace cl {

// Loads and saves the editor scene's level catalogue. The overloads without an argument resolve
// path and hand it to those taking a file, which do the work and report failures on stderr. Awake
// loads only after claiming the singleton, so a refused instance reads nothing.
bool Levels::LoadJSON() {
    return LoadJSON(ResolvedPath());
}

bool Levels::SaveJSON() const {
    return SaveJSON(ResolvedPath());
}

bool Levels::LoadJSON(const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> text = ReadTextFile(file, kMaxFileBytes, &reason);
    if (!text) {
        std::cerr << file.string() << ": cannot load the levels: " << reason << '\n';
        return false;
    }
    // Parsed into a local first: levels is replaced only once the whole text has read without an
    // error.
    ReadResult read = ReadLevelList(*text);
    if (!read.ok()) {
        for (const Problem& problem : read.problems) {
            // Problems can be of other kinds too; only the errors explain the failed load.
            if (problem.kind == Problem::Kind::Error) {
                std::cerr << file.string() << ": cannot load the levels: " << problem.Describe()
                          << '\n';
            }
        }
        return false;
    }
    levels = std::move(read.levels);
    return true;
}

bool Levels::SaveJSON(const std::filesystem::path& file) const {
    std::string reason;
    if (!WriteLevelFile(file, levels, &reason)) {
        std::cerr << file.string() << ": cannot save the levels: " << reason << '\n';
        return false;
    }
    return true;
}

void Levels::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    LoadJSON();
}

std::filesystem::path Levels::ResolvedPath() const {
    return resources().Resolve(path);
}

}  // namespace cl
