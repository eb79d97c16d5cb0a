// SPDX-License-Identifier: MIT
// ScratchAssets: a catalogue in memory written into a temporary assets root, so that a child game
// (a simulation, a play window) plays the editor's levels as they are now, not the level file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "board/Levels.hpp"
#include "platform/DataDirectory.hpp"

namespace cl {

struct ScratchAssets {
    TemporaryDirectory root;  // holds Assets/Resources/level.json
    // The level number that reaches the edited entry: its index, or for entries past the played
    // range the last played number, whose entry the edited level then replaces.
    int levelNumber = 0;
};

// Writes catalogue into a fresh temporary assets root, with the usernames file copied in when
// there is one (the leaderboard's names). None, with *reason, when index is out of range or the
// folder cannot be written.
std::optional<ScratchAssets> WriteScratchAssets(const Levels::LevelList& catalogue, int index,
                                                const std::filesystem::path& usernamesFile,
                                                const std::string& prefix, std::string* reason);

}  // namespace cl
