// SPDX-License-Identifier: MIT
// GoalChoice: the goal a designer's "Add goal" starts with: a colour in play that no goal asks
// for yet, so a new goal is not a second copy of the first.
#pragma once

#include "board/Levels.hpp"

namespace cl {

// The first colour of the level's typeCount colours (codes 11 on) that no goal names; red when
// every one is taken or typeCount names none. The count is 10.
Levels::Order NewGoalFor(const Levels::Level& level);

}  // namespace cl
