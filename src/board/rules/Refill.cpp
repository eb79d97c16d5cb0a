// SPDX-License-Identifier: MIT
#include "board/rules/Refill.hpp"

namespace cl::rules {

// Fills every empty open cell of the board in place, in one pass that asks an upward column search
// for each cell's source. With rows 0 and 1 holding A and B above two empty cells, row 3 takes B,
// row 2 takes A, and rows 1 and 0 get new blocks.
int RefillSource(const Board& board, int cell) {
    const int j = cell % board.columns;
    for (int i = cell / board.columns; i >= 0; --i) {
        const Cell& c = board.at(board.Index(i, j));
        if (c.open && c.filled && c.type != BlockType::BOX) return board.Index(i, j);
    }
    return -1;
}

FillList Refill(Board& board, const std::function<BlockType()>& newColour) {
    FillList fills;
    for (int i = board.rows - 1; i >= 0; --i) {
        for (int j = 0; j < board.columns; ++j) {
            const int at = board.Index(i, j);
            Cell& cell = board.at(at);
            if (!cell.open || cell.filled) continue;
            const int from = RefillSource(board, at);
            if (from >= 0) {
                // The block moves with what it is: its kind, a bomb's former kind, its priming
                // and (mid-cascade, on the live board) its swell.
                Cell& source = board.at(from);
                cell.filled = true;
                cell.type = source.type;
                cell.oldType = source.oldType;
                cell.primed = source.primed;
                cell.blasting = source.blasting;
                // The vacated cell lies higher up, so the scan has yet to reach it and will fill
                // it in turn. Its type and oldType stay as they were, so `filled` must be tested
                // before they are read.
                source.filled = false;
                source.primed = false;
                source.blasting = false;
            } else {
                cell.filled = true;
                cell.type = newColour ? newColour() : BlockType::RED;
                cell.oldType = BlockType::CLEAR;
                cell.primed = false;
                cell.blasting = false;
            }
            fills.push_back({at, from});
        }
    }
    return fills;
}

}  // namespace cl::rules
