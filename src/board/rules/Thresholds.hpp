// SPDX-License-Identifier: MIT
// The numbers the board's rules are built on, each named once.
#pragma once

namespace cl::rules {

// A group of this many colour blocks (bricks not counted) blasts; the drag preview lights it.
inline constexpr int kBlastGroupSize = 5;
// A blasting group of this many leaves a bomb in one of its cells, drawn at random.
inline constexpr int kBombGroupSize = 8;
// Big groups leave bombs from this player level number on (the fourth level, number 3).
inline constexpr int kFirstBombLevel = 3;

// Whether groups of kBombGroupSize leave bombs on player level `playerLevel` (LevelManager's
// levelID, not the catalogue entry).
constexpr bool BigGroupsMakeBombs(int playerLevel) {
    return playerLevel >= kFirstBombLevel;
}

}  // namespace cl::rules
