// SPDX-License-Identifier: MIT
#include "board/MoveSearch.hpp"

#include <algorithm>

#include "board/Blast.hpp"
#include "board/Block.hpp"
#include "board/GoalRow.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"

namespace cl {
namespace {

// A move that blasts always beats one that does not; among blasts, every block counted for an open
// goal is worth more than any number of blocks that count for nothing.
constexpr int kBlastScore = kBlastMoveScore;
constexpr int kGoalCellScore = 100;

// How many goal credits blasting blocks of these kinds would earn.
int GoalCredits(const GridManager& board, const std::vector<BlockType>& kinds) {
    int credits = 0;
    for (const auto& quest : board.quests) {
        if (quest->completed) continue;
        const int missing = std::max(quest->target - quest->current, 0);
        const int counted = static_cast<int>(std::count_if(
            kinds.begin(), kinds.end(), [&](BlockType k) { return CountsFor(*quest, k); }));
        credits += std::min(counted, missing);
    }
    return credits;
}

// The cells a colour clear of colour c would blast: the 3x3 area of every block of colour c and of
// every bomb, the carried block left out (it is destroyed without a blast).
std::vector<BlockType> ColourClearKinds(const GridManager& board, BlockType c,
                                        const Block& carried) {
    const GridMap& map = board.gridMap;
    std::vector<bool> hit(static_cast<size_t>(map.rows() * map.columns()), false);
    std::vector<BlockType> kinds;
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            const GridItem* cell = map.At(i, j);
            const Block* block = cell ? cell->liveBlock() : nullptr;
            if (!block || block == &carried || (block->type != c && block->type != BlockType::BOMB))
                continue;
            for (int di = -1; di <= 1; ++di) {
                for (int dj = -1; dj <= 1; ++dj) {
                    const GridItem* n = map.At(i + di, j + dj);
                    const Block* nb = n && !n->closed ? n->liveBlock() : nullptr;
                    if (!nb || nb == &carried) continue;
                    const size_t index = static_cast<size_t>((i + di) * map.columns() + j + dj);
                    if (hit[index]) continue;
                    hit[index] = true;
                    // A primed colour block counts with its colour, a bomb with its former kind.
                    kinds.push_back(nb->type == c ? c : GoalKindOf(*nb));
                }
            }
        }
    }
    return kinds;
}

int ScoreMove(GridManager& board, GridItem& pickerCell, GridItem& targetCell, const Block& carried,
              const Block& target) {
    if (carried.type == BlockType::BOMB || target.type == BlockType::BOMB) {
        const BlockType c = carried.type == BlockType::BOMB ? target.type : carried.type;
        const std::vector<BlockType> kinds = ColourClearKinds(board, c, carried);
        return kBlastScore + kGoalCellScore * GoalCredits(board, kinds) +
               static_cast<int>(kinds.size());
    }
    const std::vector<GridItem*> group = board.CheckMergeOnDrag(targetCell, pickerCell);
    const int size = GridManager::GroupSize(group);
    if (size < 5) return size;
    std::vector<BlockType> kinds;
    for (const GridItem* cell : group) {
        // The target cell will hold the carried block when the group blasts.
        if (cell == &targetCell) {
            kinds.push_back(carried.type);
        } else if (const Block* block = cell->liveBlock()) {
            kinds.push_back(GoalKindOf(*block));
        }
    }
    return kBlastScore + kGoalCellScore * GoalCredits(board, kinds) + size;
}

}  // namespace

std::optional<BoardMove> ChooseMove(GridManager& board, const std::vector<BoardMove>& refused) {
    std::optional<BoardMove> best;
    for (BoardMove& move : ScoreMoves(board, refused))
        if (!best || move.score > best->score) best = std::move(move);
    return best;
}

std::vector<BoardMove> ScoreMoves(GridManager& board, const std::vector<BoardMove>& refused) {
    std::vector<BoardMove> moves;
    const GridMap& map = board.gridMap;
    for (int pi = 0; pi < map.rows(); ++pi) {
        for (int pj = 0; pj < map.columns(); ++pj) {
            GridItem* pickerCell = map.At(pi, pj);
            Block* carried = pickerCell && pickerCell->picker ? pickerCell->liveBlock() : nullptr;
            if (!carried || carried->blasting()) continue;
            for (int i = 0; i < map.rows(); ++i) {
                for (int j = 0; j < map.columns(); ++j) {
                    GridItem* targetCell = map.At(i, j);
                    if (!targetCell || targetCell->closed || targetCell->picker) continue;
                    Block* target = targetCell->liveBlock();
                    // The drop rules: never onto a brick or a block of the carried kind.
                    if (!target || target->blasting() || target->type == BlockType::BOX ||
                        target->type == carried->type)
                        continue;
                    const bool wasRefused =
                        std::any_of(refused.begin(), refused.end(), [&](const BoardMove& m) {
                            return m.carried == carried && m.target == target;
                        });
                    if (wasRefused) continue;
                    const int score = ScoreMove(board, *pickerCell, *targetCell, *carried, *target);
                    moves.push_back(BoardMove{carried, target, score, pi * map.columns() + pj,
                                              i * map.columns() + j});
                }
            }
        }
    }
    return moves;
}

}  // namespace cl
