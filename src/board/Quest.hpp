// SPDX-License-Identifier: MIT
// Quest: one goal of the level being played: collect `target` blocks of `type`. GridManager owns
// the goals; the goal tile and the goal particles in flight refer to the same record.
#pragma once

#include "levels/BlockType.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Quest {
  public:
    // A new open goal: nothing collected yet.
    Quest(BlockType type_, int target_) : type(type_), target(target_) {}

    BlockType type;  // RAINBOW: every blasted block counts
    int target;
    int sent = 0;            // blocks sent on their way to this goal (counted when they arrive)
    int current = 0;         // keeps counting past target when credited again
    bool completed = false;  // never goes back to false
    Ref<GameObject> questTracker;  // the goal's tile, where its particles fly to

    // Credits one block; called when a goal particle reaches the tile. The last credit needed
    // completes the goal quietly; an earlier one pulses the tile with a light haptic.
    void Collected();
};

}  // namespace cl
