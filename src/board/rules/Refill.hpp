// SPDX-License-Identifier: MIT
// Refill: gravity and refill. An emptied open cell takes the nearest block above it in its
// column, or a new block that falls in from the top. Bricks never fall, and holes and bricks do
// not stop what falls past them.
#pragma once

#include <functional>
#include <vector>

#include "board/rules/Board.hpp"
#include "levels/BlockType.hpp"

namespace cl::rules {

// One cell filled by the refill scan: from the cell `from` above it, or (from < 0) with a new
// block falling in from the top.
struct Fill {
    int cell;
    int from;
};
using FillList = RecycledVector<Fill>;  // made at every refill of play

// Where the empty open cell `cell` takes its block from: the nearest non-brick block of its
// column from its own row up, or -1 for a new block.
int RefillSource(const Board& board, int cell);

// The refill scan: every empty open cell is filled, rows from the bottom up and columns from the
// left, so a cell emptied by a fall is filled later in the same scan. New blocks take
// `newColour()` in scan order. Returns the fills in that order (empty when nothing was empty).
FillList Refill(Board& board, const std::function<BlockType()>& newColour);

}  // namespace cl::rules
