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
    std::optional<int> startLevel;  // stored as "Level_ID" before the first scene load
};

// The engine, its services set and the scene list installed; no scene is loaded yet. Problems
// with the store or the log (a corrupt store moved aside) are reported on warnings.
std::unique_ptr<Engine> CreateGameEngine(const GameConfig& config,
                                         std::vector<Engine::SceneBuilder> scenes,
                                         std::ostream& warnings);

}  // namespace cl
