// SPDX-License-Identifier: MIT
#include "board/LiveRules.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/GridMap.hpp"
#include "board/Quest.hpp"
#include "board/rules/Thresholds.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"

namespace cl {

// Translates between the live board and the plain values the rules work on. PlayStateOf gathers
// cells, goals and move counts into one state, and SetLivePosition writes such a state back onto
// the blocks and goals already there. Cells are matched by a number counted row by row, which
// LiveCell and RulesIndex convert.
rules::Board RulesBoardOf(const GridMap& map) {
    rules::Board board;
    CopyRulesBoard(map, board);
    return board;
}

void CopyRulesBoard(const GridMap& map, rules::Board& board) {
    board.rows = map.rows();
    board.columns = map.columns();
    // Resets every cell, so a reused board keeps nothing old and the cells skipped below stay at
    // their defaults.
    board.cells.assign(static_cast<std::size_t>(map.rows() * map.columns()), rules::Cell{});
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            const GridItem* item = map.At(i, j);
            if (!item || item->closed) continue;
            rules::Cell& cell = board.at(board.Index(i, j));
            cell.open = true;
            cell.picker = item->picker;
            const Block* block = item->liveBlock();
            if (!block) continue;
            cell.filled = true;
            cell.type = block->type;
            cell.oldType = block->oldType;
            cell.primed = block->readyForBoom;
            cell.blasting = block->blasting();
        }
    }
}

std::vector<rules::Goal> RulesGoalsOf(const std::vector<std::unique_ptr<Quest>>& quests) {
    std::vector<rules::Goal> goals;
    // A completed goal reports its full target: completed at 8 of 10, it gives 10.
    for (const auto& quest : quests)
        goals.push_back(
            {quest->type, quest->target, quest->completed ? quest->target : quest->current});
    return goals;
}

rules::PlayState PlayStateOf(const GridManager& board) {
    rules::PlayState state;
    state.board = RulesBoardOf(board.gridMap);
    state.goals = RulesGoalsOf(board.quests);
    state.typeCount = board.GetTypeCountOfLevel();
    const LevelManager* levels = LevelManager::instance.Get();
    state.bigGroupsMakeBombs = levels && rules::BigGroupsMakeBombs(levels->levelID);
    if (const GameManager* game = GameManager::instance.Get()) {
        state.moveCount = game->moveCount;
        state.moveLimit = game->moveLimit;
    } else {
        state.moveLimit = 1;
    }
    return state;
}

// Creates and removes no blocks: a cell changes only if it is filled in the state and already
// holds a live block.
void SetLivePosition(GridManager& board, const rules::PlayState& state) {
    for (int k = 0; k < state.board.size(); ++k) {
        const rules::Cell& cell = state.board.at(k);
        GridItem* item = LiveCell(board.gridMap, k);
        Block* block = item ? item->liveBlock() : nullptr;
        if (!block || !cell.filled) continue;
        block->ShowKind(cell.type, cell.oldType);
        block->readyForBoom = cell.primed;
    }
    // Stops at the shorter list. Targets are not written, so a caller restoring them must do so
    // itself.
    for (std::size_t g = 0; g < board.quests.size() && g < state.goals.size(); ++g) {
        Quest& quest = *board.quests[g];
        quest.current = state.goals[g].collected;
        quest.completed = state.goals[g].met();
    }
    if (GameManager* game = GameManager::instance.Get()) {
        // Only the count is restored; the move limit stays as the GameManager has it.
        game->moveCount = state.moveCount;
        game->MoveTextUpdate();
    }
}

GridItem* LiveCell(const GridMap& map, int index) {
    // The column check comes first because the division below needs it. With 5 columns, index 13
    // gives row 2, column 3; an index past the end gives a row that At answers with nullptr.
    if (map.columns() <= 0 || index < 0) return nullptr;
    return map.At(index / map.columns(), index % map.columns());
}

// The inverse of LiveCell, relying on the cell's own i and j matching its place in the map.
int RulesIndex(const GridMap& map, const GridItem& cell) {
    return cell.i * map.columns() + cell.j;
}

}  // namespace cl
