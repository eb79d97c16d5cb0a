// SPDX-License-Identifier: MIT
#include "board/StuckBoard.hpp"

#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"

namespace cl {

std::optional<std::string> WhyNoMoveIsPossible(GridManager& board) {
    const GridMap& map = board.gridMap;
    bool anyPicker = false;
    for (int i = 0; i < map.rows() && !anyPicker; ++i)
        for (int j = 0; j < map.columns() && !anyPicker; ++j)
            if (const GridItem* cell = map.At(i, j); cell && cell->picker && !cell->closed)
                anyPicker = true;
    if (!anyPicker) return "the board has no picker cell";
    // Every drop the drop rules allow, refused ones included: a settled board with none of them
    // stays as it is for good.
    if (!ChooseMove(board)) return "no picker block can be dropped on the board";
    return std::nullopt;
}

}  // namespace cl
