// SPDX-License-Identifier: MIT
// A blast run: what one run takes and how the taken cells go. A run takes every group of
// kBlastGroupSize or more with its bricks and every primed bomb with its 3x3 area; a group of
// kBombGroupSize or more can leave a bomb behind. The colour clear primes the bombs a run then
// sets off.
#pragma once

#include <functional>
#include <vector>

#include "board/rules/Board.hpp"
#include "levels/BlockType.hpp"

namespace cl::rules {

// What a blasted block counts as for the goals: a bomb counts as the kind it was.
constexpr BlockType GoalKindOf(BlockType type, BlockType oldType) {
    return type == BlockType::BOMB ? oldType : type;
}
inline BlockType GoalKindOf(const Cell& cell) {
    return GoalKindOf(cell.type, cell.oldType);
}

struct BlastList {
    // The cells taken, each once, in blast order: the groups (row-major by the cell each was
    // found from; bricks and bombs start none), then every primed bomb, each followed by its area
    // (above, below, left, right, then the corners from above left round to above right).
    CellList cells;
    // Cells that get a new bomb right after their block goes (at most one per big group).
    CellList bombCells;
};

// Given a big group (its cells in search order, bricks included), the cell that leaves the bomb.
// The live board and the fast simulator draw an index into the group from the game's source.
using BombCellDraw = std::function<int(const CellList& group)>;

// The cells one run takes. With `bombsFromGroups`, one cell of each group of kBombGroupSize or
// more, chosen by `drawBombCell`, leaves a bomb.
BlastList ListBlast(const Board& board, bool bombsFromGroups, const BombCellDraw& drawBombCell);

// Takes the listed cells off the board (a primed bomb is spent) and puts the new bombs in;
// `credit` runs with each block's goal kind, in blast order, except for a block already blasting.
void ApplyBlast(Board& board, const BlastList& blast,
                const std::function<void(BlockType kind)>& credit);

// The colour clear's priming: every block of `colour` and every bomb becomes a primed bomb, its
// oldType what it was (so a bomb primed again counts as a bomb, which only the "any" goal
// wants). Returns the cells primed, row-major.
CellList PrimeColourClear(Board& board, BlockType colour);

}  // namespace cl::rules
