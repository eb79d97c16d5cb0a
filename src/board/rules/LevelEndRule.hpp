// SPDX-License-Identifier: MIT
// The one rule for how a level ends. A win: every goal is met (also with no goals), at any
// moment. A loss: the moves are used up and the board has come to rest (a blast run found
// nothing to blast, or the last goal particle landed) with no goal particle still in flight, as
// one may carry the credit that wins.
#pragma once

namespace cl::rules {

enum class LevelOutcome { Playing, Won, Lost };

constexpr LevelOutcome DecideOutcome(bool goalsMet, bool atRest, bool canMove,
                                     int particlesInFlight) {
    if (goalsMet) return LevelOutcome::Won;
    if (atRest && !canMove && particlesInFlight == 0) return LevelOutcome::Lost;
    return LevelOutcome::Playing;
}

}  // namespace cl::rules
