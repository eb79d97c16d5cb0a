// SPDX-License-Identifier: MIT
#include "board/MatchSearch.hpp"

#include <algorithm>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"

namespace cl {
namespace {

// Neighbour order of the search: above, below, left, right. The blast order, the particle timing
// and the bomb cell all follow from it.
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

std::vector<GridItem*>& FindGroup(const GridMap& gridMap, GridItem& grid,
                                  std::vector<GridItem*>& marked, const GridItem* substitute) {
    const auto contains = [&marked](const GridItem* cell) {
        return std::find(marked.begin(), marked.end(), cell) != marked.end();
    };
    if (grid.picker || contains(&grid)) return marked;
    const Block* first = grid.liveBlock();
    if (!first) return marked;
    marked.push_back(&grid);
    if (first->type == BlockType::BOX) return marked;
    const Block* substituteBlock = substitute ? substitute->liveBlock() : nullptr;

    // The recursive search written with its own stack (a 64 x 64 board of one colour would go
    // 4096 calls deep). Each frame is a cell whose neighbours are being visited, with the next
    // direction to try; a neighbour is tested when its turn comes, after the searches of the
    // neighbours before it, so the order and membership are those of the recursion.
    const int columns = gridMap.columns();
    std::vector<char> seen(static_cast<std::size_t>(gridMap.rows()) * columns, 0);
    const auto key = [columns](const GridItem* cell) {
        return static_cast<std::size_t>(cell->i) * columns + cell->j;
    };
    for (const GridItem* cell : marked)
        if (gridMap.Contains(cell->i, cell->j) && gridMap.At(cell->i, cell->j) == cell)
            seen[key(cell)] = 1;

    struct Frame {
        GridItem* cell;
        BlockType colour;
        int next;
    };
    std::vector<Frame> stack;
    stack.push_back({&grid, substituteBlock ? substituteBlock->type : first->type, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int step = top.next++;
        const BlockType colour = top.colour;
        GridItem* neighbour =
            gridMap.At(top.cell->i + kSteps[step][0], top.cell->j + kSteps[step][1]);
        if (!neighbour || neighbour->closed) continue;
        const Block* block = neighbour->liveBlock();
        if (!block || (block->type != colour && block->type != BlockType::BOX)) continue;
        if (seen[key(neighbour)]) continue;
        // A matching picker cell passes the test but never joins.
        if (neighbour->picker) continue;
        seen[key(neighbour)] = 1;
        marked.push_back(neighbour);
        // A brick joins but the search does not spread through it.
        if (block->type == BlockType::BOX) continue;
        stack.push_back({neighbour, block->type, 0});  // `top` is not used past this point
    }
    return marked;
}

int GroupSize(const std::vector<GridItem*>& group) {
    return static_cast<int>(std::count_if(group.begin(), group.end(), [](const GridItem* cell) {
        const Block* block = cell->liveBlock();
        return block && block->type != BlockType::BOX;
    }));
}

}  // namespace cl
