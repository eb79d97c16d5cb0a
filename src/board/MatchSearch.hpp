// SPDX-License-Identifier: MIT
// MatchSearch: the one rule by which the board decides what blasts and what the drag preview
// shows: the group of a cell is the blocks of its colour joined through shared edges, with the
// bricks that touch them.
#pragma once

#include <vector>

#include "board/GridItem.hpp"

namespace cl {

class GridItem;
class GridMap;

// Appends the group of `grid` to `marked` and returns it: same-colour blocks joined by edges
// (above, below, left, right, depth first, in discovery order) with the bricks touching them.
// Picker cells never join, and a brick joins without spreading the search. With `substitute`,
// `grid` is searched as if it held that cell's block (the preview of a carried block). Cells
// already in `marked` are not searched again. The list is valid within the current call.
GridItemList& FindGroup(const GridMap& map, GridItem& grid, GridItemList& marked,
                        const GridItem* substitute);

// Cells of a group that count toward its size (bricks do not).
int GroupSize(const GridItemList& group);

}  // namespace cl
