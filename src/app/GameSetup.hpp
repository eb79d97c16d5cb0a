// SPDX-License-Identifier: MIT
// GameSetup: makes an Engine with the game's services (store, analytics, resources, seed) and its
// scene list, the same way for the game, the headless runner, the bot and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/Engine.hpp"

namespace cl {

struct GameConfig {
    std::filesystem::path dataDir;     // the player's store and analytics log live here
    std::filesystem::path assetsRoot;  // the directory that holds Assets/
    std::uint32_t seed = 1;
    bool analytics = true;          // false: no analytics log
    std::optional<int> startLevel;  // the level to start at, in place of the saved one
    // With startLevel: it becomes the saved level and the run is saved. Without, a start level
    // other than the saved one is a trial whose progress stays in memory.
    bool saveStartLevel = false;
    bool throwaway = false;  // dataDir is this run's own fresh directory: no progress to keep
    bool tellTrialOnScreen = false;  // the window tells of a trial too, not only the warnings
    // What to do when another running copy of the game is the data directory's writer: play on
    // its progress without saving anything (the window tells the player), or refuse to run.
    enum class WhenInUse { PlayWithoutSaving, Refuse };
    WhenInUse whenInUse = WhenInUse::Refuse;
};

// The engine, its services set and the scene list installed; no scene is loaded yet. The engine's
// store holds the data directory's lock, so this process is its only writer. Problems with the
// store or the log (a corrupt store moved aside) are reported on warnings. Returns null, having
// said why on warnings, when the directory is in use and config.whenInUse is Refuse.
std::unique_ptr<Engine> CreateGameEngine(const GameConfig& config,
                                         std::vector<Engine::SceneBuilder> scenes,
                                         std::ostream& warnings);

}  // namespace cl
