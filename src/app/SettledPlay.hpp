// SPDX-License-Identifier: MIT
// SettledPlay: the fast simulator's play. A simulated player that moves only on settled boards
// needs nothing of the scene but what the rule engine computes, so a play runs on values from
// the start: the level's start position is built as the live board builds it, the persona
// chooses on the position, and each move and its cascade are played by rules::ApplyDrop and
// rules::Settle with the game's own draws, in the order the live board makes them.
//
// One thing is not settled by the board alone: after the last move the loss is declared once
// the goal particles in flight have landed, which may come before a later run of the cascade
// (a particle's flight grows with its place in its run). A last move whose cascade blasts more
// than once, without its first run meeting every goal, is handed to the scene instead: the play
// scene is loaded, set to the position before that move with the game's source and the persona
// where the values left them, and played on frame by frame. So is a board with no move.
#pragma once

#include <functional>
#include <optional>

#include "app/AutoplayBot.hpp"
#include "board/Levels.hpp"
#include "board/Persona.hpp"
#include "board/rules/PlayState.hpp"
#include "platform/RandomSource.hpp"

namespace cl {

// Sees each settled position just before a move is chosen on it (the differential test's seam).
using SettledObserver = std::function<void(const rules::PlayState&)>;

// Where the values stopped: the position before the move they could not settle, the game's
// source and the persona as they stood then.
struct HandBack {
    rules::PlayState state;
    RandomSource game;
    Persona persona;
    // Goal progress the values made before handing back, all of it and the cascades' part.
    int goalProgress = 0;
    int goalProgressByCascades = 0;
};

struct ValuesPlay {
    std::optional<AttemptResult> result;  // the attempt, when the values settled it
    std::optional<HandBack> handBack;     // otherwise where the scene takes over
};

// Plays `level` as player level `levelNumber` with the game seeded `seed` on values; none of
// either when the level cannot be built (the scene then says why).
ValuesPlay PlayOnValues(const Levels::Level& level, int levelNumber, std::uint32_t seed,
                        Persona persona, const SettledObserver& observer = nullptr);

}  // namespace cl
