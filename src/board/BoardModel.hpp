// SPDX-License-Identifier: MIT
// BoardModel: a copy of the position that a bot plays moves on, to look ahead. It plays the rule
// engine's own steps (rules/Move: the drop, blast runs, refills, goal credits) but draws every
// random number from a source the caller owns, never the game's: a bot that looks ahead samples
// possible futures and learns nothing of the game's own next draws.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"
#include "board/rules/PlayState.hpp"
#include "levels/BlockType.hpp"

namespace cl {

class RandomSource;

class BoardModel {
  public:
    using Cell = rules::Cell;
    using Goal = rules::Goal;

    // The position as it stands; a block that is blasting is already gone.
    explicit BoardModel(const rules::PlayState& state);

    int rows() const { return board_.rows; }
    int columns() const { return board_.columns; }
    const Cell& at(int index) const { return board_.at(index); }
    const std::vector<Goal>& goals() const { return goals_; }
    bool GoalsMet() const;
    // Goal progress in [0, number of goals]: each goal's collected share of its target.
    double Progress() const;

    // Whether the drop rule allows carrying the picker cell's block onto the target cell's.
    bool Allowed(int pickerCell, int targetCell) const;
    // Plays the move and every cascade after it until the board is quiet, refilling from
    // `random`. Returns the number of blocks blasted.
    int Play(int pickerCell, int targetCell, RandomSource& random);

    // The most goal progress (as Progress counts it) that one swap could earn from this board by
    // its first blast alone, cascades and colour clears left out: a quick look one move further.
    double BestSwapGain() const;

  private:
    // The group of `start` (the same cells as rules::FindGroup) in the order the look-ahead has
    // always drawn a group's bomb cell from: a sample is a sample, but the simulated players'
    // ratings are kept comparable from one release to the next.
    std::vector<int> SampleOrder(int start) const;

    rules::Board board_;
    std::vector<Goal> goals_;
    int typeCount_ = 1;
    bool bigGroupsMakeBombs_ = false;
};

}  // namespace cl
