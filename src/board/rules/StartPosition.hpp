// SPDX-License-Identifier: MIT
// The position a level starts in, built on values exactly as the live board builds it
// (GridManager's start-up): the cells of the design text in row order, each new colour block
// drawing its colour from the game's source; then the first four levels' scripted kinds, one
// draw for each scripted colour block; then three draws for every block as it starts. The goals
// and the move limit are the level record's (no upgrade: the simulator's store is fresh).
#pragma once

#include <optional>

#include "board/rules/PlayState.hpp"
#include "levels/LevelRecords.hpp"
#include "platform/RandomSource.hpp"

namespace cl::rules {

// Each block the live board makes draws this many numbers from the game's source as it starts
// (its brick pieces' turn), whatever its kind.
inline constexpr int kDrawsPerNewBlock = 3;
void DrawAsBlocksStart(RandomSource& game, int blocks);

// The start of `level` played as player level `levelNumber`, advancing `game` as the live board
// does; none when its design text does not read.
std::optional<PlayState> StartPosition(const LevelRecords::Level& level, int levelNumber,
                                       RandomSource& game);

}  // namespace cl::rules
