// SPDX-License-Identifier: MIT
// Refill: the live board's gravity and refill. Which cell takes which block is the rule engine's
// answer (rules/Refill); here the blocks fall in 0.5 s and new ones are made.
#pragma once

#include "board/rules/Board.hpp"
#include "platform/Scene.hpp"

namespace cl {

class GridItem;
class GridMap;

// Fills the empty open cell `grid` at once: from the nearest non-brick block of its column, from
// its own row up, or with a new block made from `blockTemplate` (a random colour of the level).
void DownFromTop(const GridMap& map, Scene& scene, const Prefab& blockTemplate, GridItem& grid);

// The refill scan: every open cell without a live block gets DownFromTop, rows from the bottom
// up and columns from the left, so a cell emptied by a fall is filled later in the same scan.
// True when it filled at least one cell. `scratch` holds the cells' copy between scans, so a scan
// of a full board allocates nothing.
bool RefillEmptyCells(const GridMap& map, Scene& scene, const Prefab& blockTemplate,
                      rules::Board& scratch);

}  // namespace cl
