// SPDX-License-Identifier: MIT
// Matching: the one rule for what makes a group. The group of a cell is the blocks of its colour
// joined through shared edges, with the bricks that touch them. It decides what blasts, what the
// drag preview lights and what the move search counts.
#pragma once

#include <optional>
#include <vector>

#include "board/rules/Board.hpp"

namespace cl::rules {

// Appends the group of cell `start` to `marked` and returns it: same-colour blocks joined by
// edges, searched depth first (above, below, left, right) in discovery order, with the bricks
// touching them in the order met. Picker cells never join, and a brick joins without spreading
// the search; a brick's own group is itself. With `as`, `start` is searched as if it held a block
// of that kind (the preview of a carried block). Cells already in `marked` are not searched
// again. The order matters: the blast order, the goal particles' timing and a bomb's cell follow
// from it.
CellList& FindGroup(const Board& board, int start, CellList& marked,
                    std::optional<BlockType> as = std::nullopt);

// Cells of a group that count toward its size (bricks do not).
int GroupSize(const Board& board, const CellList& group);

}  // namespace cl::rules
