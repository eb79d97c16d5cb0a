// SPDX-License-Identifier: MIT
// SavedPosition: a settled position of a level attempt as plain values, and the text the store
// keeps it in, so that a level in progress can come back after the game was killed or reloaded:
// the board (picker cells included), the goals, the moves, where the game's random stream stood,
// and what the attempt carries besides (a continue taken, the balance when play began, its
// clock). It names the level and a digest of the level's record, so a position is never laid on
// another level, or on one the catalogue has changed since.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"
#include "levels/LevelRecords.hpp"

namespace cl::rules {

struct SavedPosition {
    int levelNumber = 0;            // the player's level number
    std::uint64_t levelDigest = 0;  // LevelDigest of the catalogue record played
    Board board;
    std::vector<Goal> goals;  // targets as played (an upgrade may have lowered them)
    int moveCount = 0;
    int moveLimit = 0;  // with any upgrade and continue
    // The game's random stream: the draws that follow are those after `draws` draws from `seed`.
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
    bool continued = false;      // the fail screen's continue was taken in this attempt
    double startCurrency = 0.0;  // the balance when play began (the win screen's total)
    float elapsed = 0.0f;        // seconds of the attempt so far (its clock)

    bool operator==(const SavedPosition&) const = default;
};

// A digest of everything of a level record that the position depends on: its design text, move
// limit, colours and goals. Another record (a changed catalogue) gives another digest.
std::uint64_t LevelDigest(const LevelRecords::Level& level);

// The position as text: a first line naming the format and its version, then one keyword line
// each and the board a row a line.
std::string WriteSavedPosition(const SavedPosition& position);

struct SavedPositionRead {
    std::optional<SavedPosition> position;
    std::string error;  // why there is none: the text is damaged, cut short or of another version
};
// Reads what WriteSavedPosition wrote; anything else is refused with the reason, never guessed.
SavedPositionRead ReadSavedPosition(std::string_view text);

// Empty when `position` can be laid on `level` played as player level `levelNumber`: the same
// level number and record, the same cells (open, picker), the same goal kinds, a settled board
// (every open cell filled, no bomb primed) and a move left to make; otherwise why not.
std::string Misfit(const SavedPosition& position, const LevelRecords::Level& level,
                   int levelNumber);

}  // namespace cl::rules
