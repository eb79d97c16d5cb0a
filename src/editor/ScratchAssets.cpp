/*
 * Builds a throwaway assets root holding a level file written from the catalogue in memory, and
 * works out which level number reaches the edited entry there. An index past the played range is
 * handled by overwriting the last played entry in a private copy. Every refusal goes through one
 * helper, which fills the caller's reason if one was passed and returns nothing.
 */
#include "editor/ScratchAssets.hpp"

#include <system_error>

#include "platform/TextFile.hpp"

namespace cl {

std::optional<ScratchAssets> WriteScratchAssets(const Levels::LevelList& catalogue, int index,
                                                const std::filesystem::path& usernamesFile,
                                                const std::string& prefix, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<ScratchAssets> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size()))
        return fail("there is no level " + std::to_string(index));

    // Entries past the played range are never reached by a level number: the edited level is
    // played where the last played entry stands.
    constexpr int kLastPlayed = kPlayedLevelCount - 1;
    Levels::LevelList played = catalogue;
    int levelNumber = index;
    if (index > kLastPlayed) {
        played.levels[kLastPlayed] = catalogue.levels[static_cast<std::size_t>(index)];
        levelNumber = kLastPlayed;
    }
    std::optional<TemporaryDirectory> root;
    try {
        // The constructor reports failure by throwing, so the optional lets it run inside the try
        // while the folder outlives that block.
        root.emplace(prefix);
    } catch (const std::system_error& e) {
        return fail(std::string("no scratch folder: ") + e.what());
    }
    const std::filesystem::path resources = root->path() / "Assets" / "Resources";
    std::error_code error;
    std::filesystem::create_directories(resources, error);
    std::string why;
    // The directory error is tested first, so no write is attempted into a folder that could not
    // be made, and the message below picks whichever of the two failed.
    if (error ||
        !WriteTextFileAtomically(resources / "level.json", Levels::WriteLevelList(played), &why))
        return fail("cannot write the scratch level file: " + (error ? error.message() : why));
    if (!usernamesFile.empty() && std::filesystem::is_regular_file(usernamesFile, error))
        std::filesystem::copy_file(usernamesFile, resources / "usernames.txt", error);
    return ScratchAssets{std::move(*root), levelNumber};
}

}  // namespace cl
