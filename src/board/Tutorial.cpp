// SPDX-License-Identifier: MIT
#include "board/Tutorial.hpp"

#include <algorithm>
#include <iostream>
#include <vector>

#include "board/Block.hpp"
#include "board/BlockType.hpp"
#include "board/DesignText.hpp"
#include "board/DragHand.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/rules/TutorialScript.hpp"

namespace cl {

void ColourTutorialCells(const GridMap& gridMap, int levelNumber) {
    for (const rules::ScriptedCell& scripted : rules::TutorialScript(levelNumber)) {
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

std::vector<std::pair<int, int>> TutorialCellsWithoutBlock(const CellGrid& grid, int levelNumber) {
    std::vector<std::pair<int, int>> cells;
    for (const rules::ScriptedCell& scripted : rules::TutorialScript(levelNumber))
        cells.emplace_back(scripted.i, scripted.j);
    if (levelNumber == 0) {
        cells.emplace_back(2, 2);
        cells.emplace_back(0, 2);
    }
    std::vector<std::pair<int, int>> missing;
    for (const auto& [i, j] : cells) {
        const bool inside = i >= 0 && j >= 0 && i < grid.rows() && j < grid.columns();
        const bool closed = !inside || grid(i, j) == static_cast<int>(CellCode::CLEAR);
        if (closed && std::find(missing.begin(), missing.end(), std::pair(i, j)) == missing.end())
            missing.emplace_back(i, j);
    }
    return missing;
}

void ShowTutorialHand(TweenEngine& tweens, Scene& scene, const GridMap& gridMap, GameObject* hand) {
    GridItem* from = gridMap.At(2, 2);
    GridItem* to = gridMap.At(0, 2);
    // The hint shows one drag; without both of its cells and the block to drag there is none.
    if (!hand || !from || !to || !from->liveBlock() ||
        !ShowDragHand(tweens, scene, *hand, from->transform(), to->transform()))
        std::cerr << "chromalift: level 0 has no drag from (2, 2) to (0, 2) to show\n";
}

}  // namespace cl
