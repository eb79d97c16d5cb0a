// SPDX-License-Identifier: MIT
// GridMap: the board's cells, indexed [row, column]; row 0 is the top. Every position holds a
// cell, closed or not. GridManager builds it once at start-up; the rule files read it.
#pragma once

#include <vector>

#include "platform/Ref.hpp"

namespace cl {

class GridItem;

class GridMap {
  public:
    GridMap() = default;
    GridMap(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool Contains(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < columns_; }
    // The cell at (i, j), or nullptr outside the board. Valid within the current call.
    GridItem* At(int i, int j) const;
    void Set(int i, int j, GridItem& cell);

  private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Ref<GridItem>> cells_;  // row after row
};

}  // namespace cl
