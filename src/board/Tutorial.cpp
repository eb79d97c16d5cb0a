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

namespace cl {

namespace {

struct ScriptedCell {
    int i;
    int j;
    BlockType kind;
};

using enum BlockType;

const std::vector<ScriptedCell>& TutorialScript(int levelNumber) {
    static const std::vector<ScriptedCell> kNone;
    static const std::vector<ScriptedCell> kLevel0 = {{0, 0, RED}, {0, 1, RED}, {0, 2, YELLOW},
                                                      {0, 3, RED}, {0, 4, RED}, {2, 2, RED}};
    static const std::vector<ScriptedCell> kLevel1 = {
        {0, 0, YELLOW}, {0, 1, YELLOW}, {0, 2, GREEN}, {0, 3, BLUE},  {0, 4, GREEN},
        {1, 0, YELLOW}, {1, 1, YELLOW}, {1, 2, RED},   {1, 3, GREEN}, {1, 4, RED},
        {2, 0, BLUE},   {2, 1, BLUE},   {2, 2, GREEN}, {2, 3, RED},   {2, 4, RED},
        {4, 1, YELLOW}, {4, 3, RED}};
    static const std::vector<ScriptedCell> kLevel2 = {
        {0, 0, BLUE},  {0, 1, BLUE},  {0, 2, BLUE},  {0, 3, BLUE},  {0, 4, YELLOW},
        {1, 0, GREEN}, {1, 1, GREEN}, {1, 2, GREEN}, {1, 3, GREEN}, {1, 4, BLUE},
        {6, 0, GREEN}, {6, 2, GREEN}, {6, 4, BLUE}};
    static const std::vector<ScriptedCell> kLevel3 = {
        {1, 0, YELLOW}, {1, 1, BOX},    {1, 2, BOX},   {1, 3, BOX},    {1, 4, YELLOW},
        {2, 0, YELLOW}, {2, 1, YELLOW}, {2, 2, GREEN}, {2, 3, YELLOW}, {2, 4, YELLOW},
        {3, 0, YELLOW}, {3, 1, BOX},    {3, 2, BOX},   {3, 3, BOX},    {3, 4, YELLOW},
        {6, 1, YELLOW}, {6, 3, YELLOW}};
    switch (levelNumber) {
        case 0:
            return kLevel0;
        case 1:
            return kLevel1;
        case 2:
            return kLevel2;
        case 3:
            return kLevel3;
        default:
            return kNone;
    }
}

}  // namespace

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

std::vector<std::pair<int, int>> TutorialCellsWithoutBlock(const CellGrid& grid, int levelNumber) {
    std::vector<std::pair<int, int>> cells;
    for (const ScriptedCell& scripted : TutorialScript(levelNumber))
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
