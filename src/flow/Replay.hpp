// SPDX-License-Identifier: MIT
// Replay: one level attempt as a small file that plays it again exactly: the level as it was
// played, where the game's two random streams and its clock stood when the attempt's scene was
// built, the store then (moves and upgrades live there), the screen size, every frame's time and
// every input with its frame. The recorder also keeps how the attempt ended (the board and the
// analytics events), so a playback can tell whether it came to the same end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelRecords.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Store.hpp"

namespace cl {

struct Replay {
    // The player's last attempt, in the data directory (replaced each attempt).
    static constexpr const char* kLastAttemptFile = "last-attempt.replay.json";

    struct Input {
        std::int64_t frame = 0;  // frames since the attempt's scene was built, from 0
        InputEvent event;
    };
    struct Resize {
        std::int64_t frame = 0;
        int width = 0;
        int height = 0;
    };

    std::uint32_t seed = 1;  // the game stream's seed, and the draws taken from it before
    std::uint64_t draws = 0;
    std::uint32_t looksSeed = 1;
    std::uint64_t looksDraws = 0;
    double time = 0.0;  // the game clock and frame count when the scene was built
    std::int64_t frameCount = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int levelNumber = 0;  // the player's level number; the level is its catalogue entry
    int entry = 0;
    LevelRecords::Level level;
    std::vector<Store::Entry> store;
    std::vector<float> frames;  // each frame's seconds, as the engine took them
    std::vector<Input> inputs;
    std::vector<Resize> resizes;

    // How the attempt stood after its last frame.
    std::string endBoard;
    std::vector<std::string> endAnalytics;  // MemoryAnalytics::EventTexts of the attempt

    std::string ToJson() const;
    // Reads a document ToJson wrote; none with *error when it is not one.
    static std::optional<Replay> FromJson(const std::string& text, std::string* error);
    // Reads and parses a replay file.
    static std::optional<Replay> Load(const std::string& file, std::string* error);
};

}  // namespace cl
