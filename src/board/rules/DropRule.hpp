// SPDX-License-Identifier: MIT
// The drop rule: which board block a carried picker block may be dropped onto. Never a brick,
// never a block of the carried kind, never a block in a picker cell.
#pragma once

#include "board/rules/Board.hpp"
#include "levels/BlockType.hpp"

namespace cl::rules {

// The rule on kinds alone, for a drop onto a block of kind `target` in a cell that is
// `targetIsPicker`.
constexpr bool MayDropOnto(BlockType carried, BlockType target, bool targetIsPicker) {
    return !targetIsPicker && target != BlockType::BOX && target != carried;
}

// The rule on a board: the picker cell holds a block, the target cell a board block it may go
// onto, and neither block is blasting.
inline bool MayDrop(const Board& board, int pickerCell, int targetCell) {
    const Cell& from = board.at(pickerCell);
    const Cell& to = board.at(targetCell);
    return from.picker && from.filled && !from.blasting && to.open && to.filled && !to.blasting &&
           MayDropOnto(from.type, to.type, to.picker);
}

// A drop where either block is a bomb is a colour clear of the other block's colour.
constexpr bool IsColourClear(BlockType carried, BlockType target) {
    return carried == BlockType::BOMB || target == BlockType::BOMB;
}
constexpr BlockType ColourClearColour(BlockType carried, BlockType target) {
    return carried == BlockType::BOMB ? target : carried;
}

}  // namespace cl::rules
