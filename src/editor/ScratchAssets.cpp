// SPDX-License-Identifier: MIT
#include "editor/ScratchAssets.hpp"

#include <system_error>

#include "platform/TextFile.hpp"

namespace cl {

// Checks the index, lets PlayEntry work out the catalogue and level number to play, and writes
// that catalogue as level.json under a new temporary root. The caller receives the root by move
// and must hold it for as long as a child reads from it.
std::optional<ScratchAssets> WriteScratchAssets(const Levels::LevelList& catalogue, int index,
                                                const std::filesystem::path& usernamesFile,
                                                const std::string& prefix, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<ScratchAssets> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size()))
        return fail("there is no level " + std::to_string(index));

    const EntryPlay played = PlayEntry(catalogue, index);
    std::optional<TemporaryDirectory> root;
    try {
        root.emplace(prefix);
    } catch (const std::system_error& e) {
        return fail(std::string("no scratch folder: ") + e.what());
    }
    const std::filesystem::path resources = root->path() / "Assets" / "Resources";
    std::error_code error;
    std::filesystem::create_directories(resources, error);
    std::string why;
    // The level file is not tried when the folders could not be made, and the message comes from
    // whichever step failed.
    if (error || !Levels::WriteLevelFile(resources / "level.json", played.catalogue, &why))
        return fail("cannot write the scratch level file: " + (error ? error.message() : why));
    // The names are optional: a failed copy leaves its error unread and the assets are still
    // returned.
    if (!usernamesFile.empty() && std::filesystem::is_regular_file(usernamesFile, error))
        std::filesystem::copy_file(usernamesFile, resources / "usernames.txt", error);
    return ScratchAssets{std::move(*root), played.levelNumber};
}

}  // namespace cl
