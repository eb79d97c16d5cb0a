// SPDX-License-Identifier: MIT
#include "board/GridMap.hpp"

#include "board/GridItem.hpp"

namespace cl {

// Keeps the board in one flat array, row after row, with reads and writes sharing one bounds check
// and index formula: with 5 columns, (2, 3) is element 13.
GridMap::GridMap(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns) {}

GridItem* GridMap::At(int i, int j) const {
    if (!Contains(i, j)) return nullptr;
    return cells_[static_cast<std::size_t>(i) * columns_ + j].Get();
}

void GridMap::Set(int i, int j, GridItem& cell) {
    if (Contains(i, j)) cells_[static_cast<std::size_t>(i) * columns_ + j] = Ref<GridItem>(cell);
}

}  // namespace cl
