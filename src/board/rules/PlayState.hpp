// SPDX-License-Identifier: MIT
// rules::PlayState: a game position as plain values, what a simulated player reads to choose a
// move and what the fast simulator plays on: the board, the goals, the move count and what the
// level's number and colours make of the rules.
#pragma once

#include <algorithm>
#include <vector>

#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"

namespace cl::rules {

struct PlayState {
    Board board;
    std::vector<Goal> goals;
    int typeCount = 1;                // the level's colours in play
    bool bigGroupsMakeBombs = false;  // BigGroupsMakeBombs of the player's level number
    int moveCount = 0;                // moves made
    int moveLimit = 0;                // the level's limit with any upgrade

    int movesLeft() const { return std::max(moveLimit - moveCount, 0); }
    bool operator==(const PlayState&) const = default;
};

}  // namespace cl::rules
