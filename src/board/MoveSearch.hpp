// SPDX-License-Identifier: MIT
// MoveSearch: the greedy choice of a move on the board as it stands: the largest blast that counts
// most for the open goals, ties by position. The bot plays it; a hint can point at it.
#pragma once

#include <optional>
#include <vector>

#include "platform/Ref.hpp"

namespace cl {

class Block;
class GridManager;

// A move: carry the picker block onto the target block.
struct BoardMove {
    Ref<Block> carried;
    Ref<Block> target;
    int score = 0;
    int pickerCell = -1;  // the two cells, row-major index into the board
    int targetCell = -1;
};

// A move that blasts scores at least this; the greedy score of a move that does not is the size
// of the group it would join.
inline constexpr int kBlastMoveScore = 100000;

// The best move on the board now, or none. Moves in `refused` (drops the board turned down) are
// passed over. Reads the board only.
std::optional<BoardMove> ChooseMove(GridManager& board, const std::vector<BoardMove>& refused = {});

// Every move the drop rules allow on the board now, with its greedy score, in search order
// (picker cells row-major, then targets row-major). ChooseMove takes the first of the highest.
std::vector<BoardMove> ScoreMoves(GridManager& board, const std::vector<BoardMove>& refused = {});

}  // namespace cl
