// SPDX-License-Identifier: MIT
#include "board/rules/BlastRun.hpp"

#include "board/rules/Matching.hpp"
#include "board/rules/Thresholds.hpp"

namespace cl::rules {
namespace {

// The bomb's area after the bomb itself: above, below, left, right, then the corners from above
// left round to above right.
constexpr int kArea[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace

// Works in two passes, groups then primed bombs, and leaves the board untouched. The list lambda
// drops repeats, because a brick can touch two groups and a bomb's area can overlap cells a group
// already took.
BlastList ListBlast(const Board& board, bool bombsFromGroups, const BombCellDraw& drawBombCell) {
    BlastList blast;
    RecycledVector<char> covered(board.cells.size(), 0);
    RecycledVector<char> listed(board.cells.size(), 0);
    const auto list = [&](int cell) {
        if (listed[static_cast<std::size_t>(cell)]) return;
        listed[static_cast<std::size_t>(cell)] = 1;
        blast.cells.push_back(cell);
    };

    CellList group;
    for (int start = 0; start < board.size(); ++start) {
        const Cell& c = board.at(start);
        if (covered[static_cast<std::size_t>(start)] || !c.open || !c.filled ||
            c.type == BlockType::BOX || c.type == BlockType::BOMB)
            continue;
        group.clear();
        FindGroup(board, start, group);
        for (int member : group)
            covered[static_cast<std::size_t>(member)] = 1;
        const int n = GroupSize(board, group);
        // Bricks are in the group but not in n, so they can never carry it over either threshold.
        if (n < kBlastGroupSize) continue;
        if (n >= kBombGroupSize && bombsFromGroups) {
            // The drawn cell is also listed for blasting below, so its old block goes before the
            // bomb takes its place.
            blast.bombCells.push_back(drawBombCell(group));
        }
        for (int member : group)
            list(member);
    }

    for (int at = 0; at < board.size(); ++at) {
        const Cell& c = board.at(at);
        if (!c.open || !c.filled || c.type != BlockType::BOMB || !c.primed) continue;
        list(at);
        const int ai = at / board.columns, aj = at % board.columns;
        for (const auto& step : kArea) {
            if (!board.Contains(ai + step[0], aj + step[1])) continue;
            const int n = board.Index(ai + step[0], aj + step[1]);
            // An unprimed bomb caught here is taken like a plain block and sets off no area of its
            // own.
            if (board.at(n).open && board.at(n).filled) list(n);
        }
    }
    return blast;
}

void ApplyBlast(Board& board, const BlastList& blast,
                const std::function<void(BlockType kind)>& credit) {
    for (int at : blast.cells) {
        Cell& c = board.at(at);
        if (!c.blasting && credit) credit(GoalKindOf(c));
        c.filled = false;
        c.primed = false;
        c.blasting = false;
    }
    // New bombs go in after the clearing loop because their cells are in blast.cells too; in the
    // other order each would be wiped at once.
    for (int at : blast.bombCells) {
        Cell& c = board.at(at);
        c.filled = true;
        c.type = BlockType::BOMB;
        c.oldType = BlockType::CLEAR;
        c.primed = false;
        c.blasting = false;
    }
}

CellList PrimeColourClear(Board& board, BlockType colour) {
    CellList primed;
    for (int at = 0; at < board.size(); ++at) {
        Cell& c = board.at(at);
        if (!c.open || !c.filled || (c.type != colour && c.type != BlockType::BOMB)) continue;
        // The old kind is saved before the overwrite: a RED block becomes a bomb with oldType RED,
        // so it is credited as RED when it goes.
        c.oldType = c.type;
        c.type = BlockType::BOMB;
        c.primed = true;
        primed.push_back(at);
    }
    return primed;
}

}  // namespace cl::rules
