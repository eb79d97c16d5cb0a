// SPDX-License-Identifier: MIT
// SettledPlay: the fast simulator's moves. A simulated player that moves only on settled boards
// needs nothing of the scene between its moves but what the rule engine computes, so from the
// first move on the play continues on values: the persona chooses on the position, the move and
// its cascade are played by rules::ApplyDrop and rules::Settle with the game's own draws, in the
// order the live board makes them. The last move (where the loss may be declared mid-cascade, on
// the goal particles' clock) and a board with no move are handed back to the live board, set to
// the position reached, with the game's source where the values left it.
#pragma once

#include <functional>
#include <optional>

#include "app/AutoplayBot.hpp"
#include "board/rules/PlayState.hpp"

namespace cl {

class Engine;
class GridManager;
class Persona;

// Sees each settled position just before a move is chosen on it (the differential test's seam).
using SettledObserver = std::function<void(const rules::PlayState&)>;

// Plays from the settled board `board` of `engine` while more than one move is left. Returns the
// attempt's result when the goals were met on values; otherwise the live board, the goals, the
// move count and the game's source are left as the values reached, for the scene to go on.
std::optional<AttemptResult> PlaySettledMoves(Engine& engine, GridManager& board, Persona& persona,
                                              int levelNumber,
                                              const SettledObserver& observer = nullptr);

}  // namespace cl
