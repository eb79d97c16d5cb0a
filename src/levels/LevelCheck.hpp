// SPDX-License-Identifier: MIT
// LevelCheck: whether a level of the catalogue can be played and won, as the level tools and the
// editor judge it before a level is saved, checked or simulated. Errors are levels the game would
// show but no player could finish (an unreadable board, no block or picker cell, a goal the board
// can never give); warnings are oddities the game plays anyway.
#pragma once

#include <string>
#include <vector>

#include "levels/LevelRecords.hpp"

namespace cl {

struct LevelFinding {
    bool error = true;
    int order = -1;  // the goal it is about, by index in orders, or -1 for the level itself
    std::string text;
};

// A move limit above this is warned about: no level needs it, and the moves badge shows it small.
inline constexpr int kMaxSensibleMoves = 999;

// Every finding about one level, the level's own before its goals'. Empty when it is sound.
// With its catalogue index, entries 0 to 3 are also checked against their tutorial script: a
// scripted cell without a block is a warning (the tutorial skips it), and so is an entry past 28,
// which no level number reaches.
std::vector<LevelFinding> CheckLevel(const LevelRecords::Level& level, int catalogueIndex = -1);

// True when none of the findings is an error.
bool Playable(const std::vector<LevelFinding>& findings);

}  // namespace cl
