// SPDX-License-Identifier: MIT
// The first four levels' scripted kinds (by the player's level number): laid over the freshly
// built board, cell by cell in row order, so each tutorial teaches one thing.
#pragma once

#include <vector>

#include "board/BlockType.hpp"

namespace cl::rules {

struct ScriptedCell {
    int i;
    int j;
    BlockType kind;
};

// The script of levelNumber; empty from level 4 on.
const std::vector<ScriptedCell>& TutorialScript(int levelNumber);

}  // namespace cl::rules
