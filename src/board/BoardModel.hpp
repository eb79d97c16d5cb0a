// SPDX-License-Identifier: MIT
// BoardModel: a copy of the board as plain values that a bot can play moves on, to look ahead.
// It follows the board's rules (swaps and colour clears, groups of 5 or more with their bricks,
// bombs from groups of 8 from the fourth level on, primed bombs' 3x3 areas, gravity, cascades)
// but refills from a random source the caller owns, never the game's: a bot that looks ahead
// samples possible futures and learns nothing of the game's own next draws.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BlockType.hpp"

namespace cl {

class GridManager;
class RandomSource;

class BoardModel {
  public:
    struct Cell {
        bool open = false;    // not closed
        bool picker = false;  // a picker cell
        bool filled = false;  // holds a block
        BlockType type = BlockType::RED;
        BlockType oldType = BlockType::CLEAR;  // what a bomb counts as when it blasts
        bool primed = false;
    };
    struct Goal {
        BlockType type = BlockType::RAINBOW;
        int missing = 0;  // blocks still to collect; 0 or less once met
        int target = 0;
    };

    // The live board as it stands; a block that is blasting is already gone. bigGroupsMakeBombs:
    // the player's level number is past 2.
    static BoardModel Of(const GridManager& board, bool bigGroupsMakeBombs);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const Cell& at(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    const std::vector<Goal>& goals() const { return goals_; }
    bool GoalsMet() const;
    // Goal progress in [0, number of goals]: each goal's collected share of its target.
    double Progress() const;

    // Whether the drop rules allow carrying the picker cell's block onto the target cell's.
    bool Allowed(int pickerCell, int targetCell) const;
    // Plays the move and every cascade after it until the board is quiet, refilling from
    // `random`. Returns the number of blocks blasted.
    int Play(int pickerCell, int targetCell, RandomSource& random);

    // The most goal progress (as Progress counts it) that one swap could earn from this board by
    // its first blast alone, cascades and colour clears left out: a quick look one move further.
    double BestSwapGain() const;

  private:
    int Index(int i, int j) const { return i * columns_ + j; }
    bool Contains(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < columns_; }
    BlockType RandomColour(RandomSource& random) const;
    // The group of the colour block at start (edges, picker cells left out) into members, and
    // the bricks touching it into bricks; marks the members in seen.
    void FindGroup(int start, std::vector<char>& seen, std::vector<int>& members,
                   std::vector<int>& bricks) const;
    // One blast run: groups of 5 or more and primed bombs' areas. Returns the cells blasted.
    int BlastRun(RandomSource& random);
    void Refill(RandomSource& random);
    void Credit(BlockType kind);

    int rows_ = 0;
    int columns_ = 0;
    int typeCount_ = 1;
    bool bigGroupsMakeBombs_ = false;
    std::vector<Cell> cells_;  // row after row
    std::vector<Goal> goals_;
};

}  // namespace cl
