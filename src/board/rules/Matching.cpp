// SPDX-License-Identifier: MIT
#include "board/rules/Matching.hpp"

#include <algorithm>

namespace cl::rules {
namespace {

// Neighbour order of the search: above, below, left, right.
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

CellList& FindGroup(const Board& board, int start, CellList& marked, std::optional<BlockType> as) {
    const Cell& first = board.at(start);
    if (first.picker || std::find(marked.begin(), marked.end(), start) != marked.end())
        return marked;
    if (!first.open || !first.filled) return marked;
    marked.push_back(start);
    if (first.type == BlockType::BOX) return marked;

    // The recursive search written with its own stack (a 64 x 64 board of one colour would go
    // 4096 calls deep). Each frame is a cell whose neighbours are being visited, with the next
    // direction to try; a neighbour is tested when its turn comes, after the searches of the
    // neighbours before it, so the order and membership are those of the recursion.
    RecycledVector<char> seen(board.cells.size(), 0);
    for (int cell : marked)
        if (cell >= 0 && cell < board.size()) seen[static_cast<std::size_t>(cell)] = 1;
    struct Frame {
        int cell;
        BlockType colour;
        int next;
    };
    RecycledVector<Frame> stack;
    stack.push_back({start, as.value_or(first.type), 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int step = top.next++;
        const BlockType colour = top.colour;
        const int ni = top.cell / board.columns + kSteps[step][0];
        const int nj = top.cell % board.columns + kSteps[step][1];
        if (!board.Contains(ni, nj)) continue;
        const int n = board.Index(ni, nj);
        const Cell& neighbour = board.at(n);
        if (!neighbour.open || !neighbour.filled) continue;
        if (neighbour.type != colour && neighbour.type != BlockType::BOX) continue;
        if (seen[static_cast<std::size_t>(n)]) continue;
        // A matching picker cell passes the test but never joins.
        if (neighbour.picker) continue;
        seen[static_cast<std::size_t>(n)] = 1;
        marked.push_back(n);
        // A brick joins but the search does not spread through it.
        if (neighbour.type == BlockType::BOX) continue;
        stack.push_back({n, neighbour.type, 0});  // `top` is not used past this point
    }
    return marked;
}

int GroupSize(const Board& board, const CellList& group) {
    return static_cast<int>(std::count_if(group.begin(), group.end(), [&](int cell) {
        const Cell& c = board.at(cell);
        return c.filled && c.type != BlockType::BOX;
    }));
}

}  // namespace cl::rules
