// SPDX-License-Identifier: MIT
#include "board/MoveSearch.hpp"

#include <algorithm>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/LiveRules.hpp"
#include "board/rules/BlastRun.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Matching.hpp"
#include "board/rules/Thresholds.hpp"

namespace cl {
namespace {

// A move that blasts always beats one that does not; among blasts, every block counted for an open
// goal is worth more than any number of blocks that count for nothing.
constexpr int kBlastScore = kBlastMoveScore;
constexpr int kGoalCellScore = 100;

// How many goal credits blasting blocks of these kinds would earn.
int GoalCredits(const std::vector<rules::Goal>& goals, const std::vector<BlockType>& kinds) {
    int credits = 0;
    for (const rules::Goal& goal : goals) {
        if (goal.met()) continue;
        const int counted = static_cast<int>(std::count_if(
            kinds.begin(), kinds.end(), [&](BlockType k) { return rules::CountsFor(goal, k); }));
        credits += std::min(counted, goal.missing());
    }
    return credits;
}

// The cells a colour clear of colour c would blast: the 3x3 area of every block of colour c and of
// every bomb, the carried block left out (it is destroyed without a blast).
std::vector<BlockType> ColourClearKinds(const rules::Board& board, BlockType c, int carried) {
    std::vector<bool> hit(board.cells.size(), false);
    std::vector<BlockType> kinds;
    for (int at = 0; at < board.size(); ++at) {
        const rules::Cell& cell = board.at(at);
        if (!cell.filled || at == carried || (cell.type != c && cell.type != BlockType::BOMB))
            continue;
        const int i = at / board.columns, j = at % board.columns;
        for (int di = -1; di <= 1; ++di) {
            for (int dj = -1; dj <= 1; ++dj) {
                if (!board.Contains(i + di, j + dj)) continue;
                const int n = board.Index(i + di, j + dj);
                const rules::Cell& nc = board.at(n);
                if (!nc.open || !nc.filled || n == carried || hit[static_cast<std::size_t>(n)])
                    continue;
                hit[static_cast<std::size_t>(n)] = true;
                // A primed colour block counts with its colour, a bomb with its former kind.
                kinds.push_back(nc.type == c ? c : rules::GoalKindOf(nc));
            }
        }
    }
    return kinds;
}

int ScoreMove(const rules::Board& board, const std::vector<rules::Goal>& goals, int pickerCell,
              int targetCell) {
    const BlockType carried = board.at(pickerCell).type;
    const BlockType target = board.at(targetCell).type;
    if (rules::IsColourClear(carried, target)) {
        const std::vector<BlockType> kinds =
            ColourClearKinds(board, rules::ColourClearColour(carried, target), pickerCell);
        return kBlastScore + kGoalCellScore * GoalCredits(goals, kinds) +
               static_cast<int>(kinds.size());
    }
    rules::CellList group;
    rules::FindGroup(board, targetCell, group, carried);
    const int size = rules::GroupSize(board, group);
    if (size < rules::kBlastGroupSize) return size;
    std::vector<BlockType> kinds;
    for (int cell : group) {
        // The target cell will hold the carried block when the group blasts.
        kinds.push_back(cell == targetCell ? carried : rules::GoalKindOf(board.at(cell)));
    }
    return kBlastScore + kGoalCellScore * GoalCredits(goals, kinds) + size;
}

}  // namespace

std::vector<BoardMove> ScoreMoves(const rules::Board& board, const std::vector<rules::Goal>& goals,
                                  const std::vector<BoardMove>& refused) {
    std::vector<BoardMove> moves;
    for (int from = 0; from < board.size(); ++from) {
        const rules::Cell& picker = board.at(from);
        if (!picker.open || !picker.picker || !picker.filled || picker.blasting) continue;
        for (int to = 0; to < board.size(); ++to) {
            if (!rules::MayDrop(board, from, to)) continue;
            const bool wasRefused = std::any_of(
                refused.begin(), refused.end(),
                [&](const BoardMove& m) { return m.pickerCell == from && m.targetCell == to; });
            if (wasRefused) continue;
            moves.push_back(BoardMove{{}, {}, ScoreMove(board, goals, from, to), from, to});
        }
    }
    return moves;
}

std::optional<BoardMove> ChooseMove(const rules::Board& board,
                                    const std::vector<rules::Goal>& goals,
                                    const std::vector<BoardMove>& refused) {
    std::optional<BoardMove> best;
    for (BoardMove& move : ScoreMoves(board, goals, refused))
        if (!best || move.score > best->score) best = std::move(move);
    return best;
}

void NameLiveBlocks(GridManager& board, std::vector<BoardMove>& moves) {
    for (BoardMove& move : moves) {
        const GridItem* from = LiveCell(board.gridMap, move.pickerCell);
        const GridItem* to = LiveCell(board.gridMap, move.targetCell);
        move.carried = Ref<Block>(from ? from->liveBlock() : nullptr);
        move.target = Ref<Block>(to ? to->liveBlock() : nullptr);
    }
}

std::vector<BoardMove> RefusedByCells(GridManager& board, const std::vector<BoardMove>& refused) {
    std::vector<BoardMove> byCells;
    for (const BoardMove& move : refused) {
        const Block* carried = move.carried.Get();
        const Block* target = move.target.Get();
        const GridItem* from = carried ? carried->gridItem.Get() : nullptr;
        const GridItem* to = target ? target->gridItem.Get() : nullptr;
        // Only a block still held by the cell it names can be refused there again.
        if (!from || !to || from->liveBlock() != carried || to->liveBlock() != target) continue;
        BoardMove m = move;
        m.pickerCell = RulesIndex(board.gridMap, *from);
        m.targetCell = RulesIndex(board.gridMap, *to);
        byCells.push_back(m);
    }
    return byCells;
}

std::vector<BoardMove> ScoreMoves(GridManager& board, const std::vector<BoardMove>& refused) {
    const rules::PlayState state = PlayStateOf(board);
    std::vector<BoardMove> moves =
        ScoreMoves(state.board, state.goals, RefusedByCells(board, refused));
    NameLiveBlocks(board, moves);
    return moves;
}

std::optional<BoardMove> ChooseMove(GridManager& board, const std::vector<BoardMove>& refused) {
    std::optional<BoardMove> best;
    for (BoardMove& move : ScoreMoves(board, refused))
        if (!best || move.score > best->score) best = std::move(move);
    return best;
}

}  // namespace cl
