// SPDX-License-Identifier: MIT
// MoveSearch: the greedy choice of a move: the largest blast that counts most for the open
// goals, ties by position. It reads the position as the rule engine's values (rules/), so the
// bot, the hints and the fast simulator search the same board the same way; the GridManager
// forms copy the live board in and name the live blocks in the answer.
#pragma once

#include <optional>
#include <vector>

#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class GridManager;

// A move: carry the picker cell's block onto the target cell's block.
struct BoardMove {
    Ref<Block> carried;  // the live blocks; empty when the move was found on values alone
    Ref<Block> target;
    int score = 0;
    int pickerCell = -1;  // the two cells, row-major index into the board
    int targetCell = -1;
};

// A move that blasts scores at least this; the greedy score of a move that does not is the size
// of the group it would join.
inline constexpr int kBlastMoveScore = 100000;

// Every move the drop rule allows, with its greedy score, in search order (picker cells
// row-major, then targets row-major). Moves in `refused` (drops the board turned down, matched by
// their cells) are passed over.
std::vector<BoardMove> ScoreMoves(const rules::Board& board, const std::vector<rules::Goal>& goals,
                                  const std::vector<BoardMove>& refused = {});
// The first of the highest-scoring moves, or none.
std::optional<BoardMove> ChooseMove(const rules::Board& board,
                                    const std::vector<rules::Goal>& goals,
                                    const std::vector<BoardMove>& refused = {});

// The same on the live board now, the moves naming their live blocks. Moves in `refused` are
// matched by their blocks. Reads the board only.
std::optional<BoardMove> ChooseMove(GridManager& board, const std::vector<BoardMove>& refused = {});
std::vector<BoardMove> ScoreMoves(GridManager& board, const std::vector<BoardMove>& refused = {});

// Names the live blocks of moves found on values: the blocks now in their cells.
void NameLiveBlocks(GridManager& board, std::vector<BoardMove>& moves);
// Moves refused on the live board, matched from their blocks to the cells those blocks are in.
std::vector<BoardMove> RefusedByCells(GridManager& board, const std::vector<BoardMove>& refused);

}  // namespace cl
