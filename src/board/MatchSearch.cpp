// SPDX-License-Identifier: MIT
#include "board/MatchSearch.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/LiveRules.hpp"
#include "board/rules/Matching.hpp"

namespace cl {

// Answers on a value copy of the live map: cells already marked go in as indices, the rule engine
// appends what it finds, and those new indices are turned back into live cells for GroupSize to
// count.
GridItemList& FindGroup(const GridMap& gridMap, GridItem& grid, GridItemList& marked,
                        const GridItem* substitute) {
    const rules::Board board = RulesBoardOf(gridMap);
    rules::CellList cells;
    // A marked cell that this map does not hold at its own position is left out, since its index
    // would name another cell.
    for (const GridItem* cell : marked)
        if (gridMap.Contains(cell->i, cell->j) && gridMap.At(cell->i, cell->j) == cell)
            cells.push_back(RulesIndex(gridMap, *cell));
    const std::size_t before = cells.size();
    const Block* substituteBlock = substitute ? substitute->liveBlock() : nullptr;
    rules::FindGroup(
        board, RulesIndex(gridMap, grid), cells,
        substituteBlock ? std::optional<BlockType>(substituteBlock->type) : std::nullopt);
    // Entries below `before` came from `marked`, so starting there avoids listing them twice.
    for (std::size_t k = before; k < cells.size(); ++k)
        marked.push_back(LiveCell(gridMap, cells[k]));
    return marked;
}

int GroupSize(const GridItemList& group) {
    int size = 0;
    for (const GridItem* cell : group) {
        const Block* block = cell->liveBlock();
        // Three coloured blocks and two BOX cells give 3; a cell without a live block adds
        // nothing.
        if (block && block->type != BlockType::BOX) ++size;
    }
    return size;
}

}  // namespace cl
