// SPDX-License-Identifier: MIT
// The first four levels' scripted kinds (by the player's level number): laid over the freshly
// built board, cell by cell in row order, so each tutorial teaches one thing.
#pragma once

#include <utility>
#include <vector>

#include "levels/BlockType.hpp"

namespace cl {

class CellGrid;

struct ScriptedCell {
    int i;
    int j;
    BlockType kind;
};

// The script of levelNumber; empty from level 4 on.
const std::vector<ScriptedCell>& TutorialScript(int levelNumber);

// The cells (row, column) the script of levelNumber colours, or level 0's hand starts or ends
// on, that hold no block in grid (a closed cell, or one outside it): the tutorial would skip
// them. Empty for levels 4 and above.
std::vector<std::pair<int, int>> TutorialCellsWithoutBlock(const CellGrid& grid, int levelNumber);

}  // namespace cl
