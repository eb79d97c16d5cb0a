// SPDX-License-Identifier: MIT
// A move and the cascade after it, played on plain values from start to rest. The live board
// plays the same steps on its timers (GridManager::Change, CheckBoom, the refill scan); the
// bots' look-ahead (BoardModel) and the fast simulator play them here, each with its own draws.
#pragma once

#include <functional>
#include <vector>

#include "board/rules/BlastRun.hpp"
#include "board/rules/Board.hpp"
#include "board/rules/Goals.hpp"
#include "levels/BlockType.hpp"

namespace cl::rules {

// The random draws a cascade makes, in the order it makes them. The live board draws them from
// the game's source as its blocks are made; a look-ahead draws from a source of its own.
struct CascadeDraws {
    BombCellDraw bombCell;                 // one per big group of a run
    std::function<BlockType()> newColour;  // one per block the refill makes, in scan order
    // Blocks were made (the bombs of a run, then the refill's new blocks), `count` of them: the
    // live board draws three numbers for each as it starts (the brick pieces' turn).
    std::function<void(int count)> blocksMade;
};

// Plays the drop of the picker cell's block onto the target cell's, as the board does when the
// drop is accepted (the caller checks MayDrop). A swap: the target cell takes the carried block
// and the displaced block rises into the picker cell with the colour `risenColour()` gives. A
// colour clear (either block a bomb): the other block's colour and every bomb are primed, and the
// carried block goes without a blast.
void ApplyDrop(Board& board, int pickerCell, int targetCell,
               const std::function<BlockType()>& risenColour);

struct Rest {
    int blasted = 0;        // blocks taken, over every run
    int runs = 0;           // blast runs that took something
    bool cutShort = false;  // maxRuns runs went by and the board was still moving
    int metAfterRun = 0;    // the run (from 1) whose credits met every goal; 0 when none did
    // Credits to goals that still wanted the block: by the first run (the move's own blast) and
    // by the runs after refills (cascades).
    int creditedByMove = 0;
    int creditedByCascades = 0;
};

// Blast runs and refills until a run takes nothing and every open cell is full, crediting the
// goals as blocks go. `bombsFromGroups`: BigGroupsMakeBombs of the player's level.
Rest Settle(Board& board, std::vector<Goal>& goals, bool bombsFromGroups, const CascadeDraws& draws,
            int maxRuns);

}  // namespace cl::rules
