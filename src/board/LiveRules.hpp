// SPDX-License-Identifier: MIT
// LiveRules: the live board (GridManager's cells, blocks and goals) copied into the rule engine's
// plain values, and the engine's cell indices mapped back to the live cells. Every rule the live
// board follows is asked this way, so the board and the rule engine cannot disagree.
#pragma once

#include <memory>
#include <vector>

#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"
#include "board/rules/PlayState.hpp"

namespace cl {

class GridItem;
class GridManager;
class GridMap;
class Quest;

// The cells as they stand; a block swelling in its blast still fills its cell (blasting set).
rules::Board RulesBoardOf(const GridMap& map);
// The same copy into `board`, whose storage is kept: once it has the map's size, asking allocates
// nothing (the refill scan asks on every frame of a settled board).
void CopyRulesBoard(const GridMap& map, rules::Board& board);
// The goals as they stand: a completed goal has all it wanted; an open one what has landed.
std::vector<rules::Goal> RulesGoalsOf(const std::vector<std::unique_ptr<Quest>>& quests);
// The whole position: board, goals, moves (one move left when no GameManager is loaded) and the
// rules of the player's level.
rules::PlayState PlayStateOf(const GridManager& board);

// Sets the live board, its goals and the move count to the position `state` (cells that hold a
// block in both; a settled board's shape never changes). For the fast simulator, which plays
// settled moves on values and hands the last move back to the live board.
void SetLivePosition(GridManager& board, const rules::PlayState& state);

// The live cell of rule-engine cell `index`, or nullptr.
GridItem* LiveCell(const GridMap& map, int index);
// The rule-engine index of a live cell.
int RulesIndex(const GridMap& map, const GridItem& cell);

}  // namespace cl
