// SPDX-License-Identifier: MIT
#include "levels/TutorialScript.hpp"

#include <algorithm>

#include "levels/DesignText.hpp"

namespace cl {

// Keeps the scripted cells of levels 0 to 3 as tables and checks a board against them.
// TutorialCellsWithoutBlock takes its cells from TutorialScript, so both work from the same
// tables. The tables are function-local statics, built on the first call, so a returned reference
// stays good until program exit. A level number outside 0 to 3, negative ones included, gets the
// shared empty table.
const std::vector<ScriptedCell>& TutorialScript(int levelNumber) {
    using enum BlockType;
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

std::vector<std::pair<int, int>> TutorialCellsWithoutBlock(const CellGrid& grid, int levelNumber) {
    std::vector<std::pair<int, int>> cells;
    for (const ScriptedCell& scripted : TutorialScript(levelNumber))
        cells.emplace_back(scripted.i, scripted.j);
    // Both cells are also in kLevel0, so the duplicate test below keeps each from being listed
    // twice.
    if (levelNumber == 0) {
        cells.emplace_back(2, 2);
        cells.emplace_back(0, 2);
    }
    std::vector<std::pair<int, int>> missing;
    for (const auto& [i, j] : cells) {
        const bool inside = i >= 0 && j >= 0 && i < grid.rows() && j < grid.columns();
        // The bounds test comes first because || then skips the grid read for a cell outside: in a
        // grid of 6 rows, level 2's (6, 0) counts as closed without being read.
        const bool closed = !inside || grid(i, j) == static_cast<int>(CellCode::CLEAR);
        if (closed && std::find(missing.begin(), missing.end(), std::pair(i, j)) == missing.end())
            missing.emplace_back(i, j);
    }
    return missing;
}

}  // namespace cl
