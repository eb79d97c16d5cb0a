// SPDX-License-Identifier: MIT
// rules::Board: the board as plain values, the one thing the board's rules read and change. The
// live board (GridManager's cells and blocks) is copied into one whenever a rule is asked
// (LiveRules), the bots look ahead on copies (BoardModel) and the fast simulator plays on one
// alone. Cells are stored row after row; a cell's index is i * columns + j, (0, 0) at top left.
#pragma once

#include <cstddef>
#include <vector>

#include "levels/BlockType.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl::rules {

// Cells by index: a group, the cells a run takes. Lists like these are made at every step of a
// cascade (and the board copied for each rule asked), so they take recycled memory.
using CellList = RecycledVector<int>;

struct Cell {
    bool open = false;    // not closed: it can hold a block
    bool picker = false;  // the player picks this cell's block up; it never joins a group
    bool filled = false;  // holds a block
    BlockType type = BlockType::RED;
    BlockType oldType = BlockType::CLEAR;  // what a bomb was before it became one
    bool primed = false;                   // a primed bomb: its 3x3 area goes in the next run
    // Only on the live board, in a move made mid-cascade: the block is swelling in its blast. It
    // still fills its cell and joins groups until it is gone, but is credited once only.
    bool blasting = false;
};

// Two cells are equal when they hold the same (what an empty cell last held does not count).
inline bool operator==(const Cell& a, const Cell& b) {
    return a.open == b.open && a.picker == b.picker && a.filled == b.filled &&
           (!a.filled || (a.type == b.type && a.oldType == b.oldType && a.primed == b.primed &&
                          a.blasting == b.blasting));
}

struct Board {
    int rows = 0;
    int columns = 0;
    RecycledVector<Cell> cells;  // row after row

    Board() = default;
    Board(int rows_, int columns_)
        : rows(rows_), columns(columns_), cells(static_cast<std::size_t>(rows_ * columns_)) {}

    int Index(int i, int j) const { return i * columns + j; }
    bool Contains(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < columns; }
    int size() const { return static_cast<int>(cells.size()); }
    Cell& at(int index) { return cells[static_cast<std::size_t>(index)]; }
    const Cell& at(int index) const { return cells[static_cast<std::size_t>(index)]; }
    // Every open cell holds a block.
    bool Full() const {
        for (const Cell& c : cells)
            if (c.open && !c.filled) return false;
        return true;
    }
    bool operator==(const Board&) const = default;
};

}  // namespace cl::rules
