// SPDX-License-Identifier: MIT
// Goals as values: what counts for a goal and when a level is won. The live goal (Quest) counts
// a block when its particle lands; here a credit counts at once, which gives the same goals met
// and the same blocks still wanted once the board is at rest.
#pragma once

#include <algorithm>
#include <vector>

#include "levels/BlockType.hpp"

namespace cl::rules {

struct Goal {
    // The kind wanted; RAINBOW (the goal kind "any") means every blasted block counts, bricks and
    // bombs included.
    BlockType type = BlockType::RAINBOW;
    int target = 0;
    int collected = 0;  // never past target

    bool met() const { return collected >= target; }
    int missing() const { return std::max(target - collected, 0); }
    bool operator==(const Goal&) const = default;
};

// Whether a blasted block of `kind` (a bomb counts as what it was) counts for an open goal.
constexpr bool CountsFor(BlockType goalType, bool goalMet, BlockType kind) {
    return !goalMet && (kind == goalType || goalType == BlockType::RAINBOW);
}
inline bool CountsFor(const Goal& goal, BlockType kind) {
    return CountsFor(goal.type, goal.met(), kind);
}

// Credits one blasted block of `kind` to every goal it counts for.
inline void Credit(std::vector<Goal>& goals, BlockType kind) {
    for (Goal& goal : goals)
        if (CountsFor(goal, kind)) ++goal.collected;
}

inline bool AllMet(const std::vector<Goal>& goals) {
    return std::all_of(goals.begin(), goals.end(), [](const Goal& g) { return g.met(); });
}

}  // namespace cl::rules
