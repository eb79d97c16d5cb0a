// SPDX-License-Identifier: MIT
#include "board/Tutorial.hpp"

#include <iostream>
#include <vector>

#include "board/Block.hpp"
#include "board/DragHand.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "levels/BlockType.hpp"
#include "levels/TutorialScript.hpp"

namespace cl {

void ColourTutorialCells(const GridMap& gridMap, int levelNumber) {
    for (const ScriptedCell& scripted : TutorialScript(levelNumber)) {
        // A level reshaped in the editor may lack a scripted cell or its block: skip it.
        GridItem* cell = gridMap.At(scripted.i, scripted.j);
        Block* block = cell ? cell->liveBlock() : nullptr;
        if (!block) {
            std::cerr << "chromalift: level " << levelNumber << " has no block at (" << scripted.i
                      << ", " << scripted.j << ") for its tutorial colour\n";
            continue;
        }
        block->Init(scripted.kind);
    }
}

// The checks run left to right and stop at the first failure, so the hand and both cells are known
// to exist before they are dereferenced for the drag.
void ShowTutorialHand(TweenEngine& tweens, Scene& scene, const GridMap& gridMap, GameObject* hand) {
    GridItem* from = gridMap.At(2, 2);
    GridItem* to = gridMap.At(0, 2);
    // The hint shows one drag; without both of its cells and the block to drag there is none.
    if (!hand || !from || !to || !from->liveBlock() ||
        !ShowDragHand(tweens, scene, *hand, from->transform(), to->transform()))
        std::cerr << "chromalift: level 0 has no drag from (2, 2) to (0, 2) to show\n";
}

}  // namespace cl
