// SPDX-License-Identifier: MIT
#include "board/BoardModel.hpp"

#include <algorithm>

#include "board/rules/Colours.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Matching.hpp"
#include "board/rules/Move.hpp"
#include "board/rules/Thresholds.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {
// A cascade longer than this is cut short; real boards settle within a few runs.
constexpr int kMaxBlastRuns = 64;
}  // namespace

// Works on copies, so playing moves here leaves the caller's state as it was. typeCount is raised
// to at least 1 because the colour draws take it as their number of kinds.
BoardModel::BoardModel(const rules::PlayState& state)
    : board_(state.board),
      goals_(state.goals),
      typeCount_(std::max(state.typeCount, 1)),
      bigGroupsMakeBombs_(state.bigGroupsMakeBombs) {
    // A blasting cell becomes an empty one that keeps its open and picker flags, so the layout
    // survives and a refill can fill it.
    for (Cell& cell : board_.cells)
        if (cell.blasting) cell = Cell{cell.open, cell.picker};
}

// The order matters as much as the content: Play picks the bomb cell by index into this list, so
// another visiting order gives another cell for the same random number.
std::vector<int> BoardModel::SampleOrder(int start) const {
    // A last-in-first-out walk from the start cell; the bricks after the blocks, in the order met.
    const BlockType colour = board_.at(start).type;
    std::vector<int> members, bricks;
    std::vector<char> seen(board_.cells.size(), 0);
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        members.push_back(at);
        const int ai = at / columns(), aj = at % columns();
        const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            if (!board_.Contains(ai + di[k], aj + dj[k])) continue;
            const int n = board_.Index(ai + di[k], aj + dj[k]);
            const Cell& nc = board_.at(n);
            if (!nc.open || !nc.filled || nc.picker) continue;
            if (nc.type == BlockType::BOX) {
                // Bricks are not put on the stack, so the walk does not spread through them. They
                // are not marked in `seen` either, and this search keeps a brick that touches
                // several members from being listed twice.
                if (std::find(bricks.begin(), bricks.end(), n) == bricks.end()) bricks.push_back(n);
            } else if (nc.type == colour && !seen[static_cast<std::size_t>(n)]) {
                // Marked when pushed, not when popped; otherwise a cell with two neighbours in the
                // group could be stacked twice.
                seen[static_cast<std::size_t>(n)] = 1;
                stack.push_back(n);
            }
        }
    }
    members.insert(members.end(), bricks.begin(), bricks.end());
    return members;
}

bool BoardModel::GoalsMet() const {
    return rules::AllMet(goals_);
}

double BoardModel::Progress() const {
    double progress = 0.0;
    // A goal with target 20 and 5 missing adds 1 - 5/20 = 0.75. A goal without a positive target
    // counts as complete, which also avoids dividing by zero.
    for (const Goal& goal : goals_)
        progress += goal.target > 0 ? 1.0 - goal.missing() / double(goal.target) : 1.0;
    return progress;
}

bool BoardModel::Allowed(int pickerCell, int targetCell) const {
    return rules::MayDrop(board_, pickerCell, targetCell);
}

// A refused move returns 0 before any number is drawn, so it changes neither the board nor the
// random source.
int BoardModel::Play(int pickerCell, int targetCell, RandomSource& random) {
    if (!Allowed(pickerCell, targetCell)) return 0;
    // Shared by the drop and the refills, and the bomb cell comes from the same source. The order
    // of draws is therefore part of the result: the same seed gives the same future as long as no
    // step adds or moves a draw.
    const auto colour = [&] { return rules::DrawColour(random, typeCount_); };
    rules::ApplyDrop(board_, pickerCell, targetCell, colour);
    rules::CascadeDraws draws;
    draws.bombCell = [&](const rules::CellList& group) {
        const std::vector<int> order = SampleOrder(group.front());
        return order[static_cast<std::size_t>(random.Range(0, static_cast<int>(order.size())))];
    };
    draws.newColour = colour;
    return rules::Settle(board_, goals_, bigGroupsMakeBombs_, draws, kMaxBlastRuns).blasted;
}

double BoardModel::BestSwapGain() const {
    // Same-colour groups of the board (picker cells left out), each with its size and the bricks
    // that touch it.
    const std::size_t count = board_.cells.size();
    // Maps each cell to its group's index in `sizes` and `bricks`. -1 stands for no group and
    // stays on empty, picker, brick and bomb cells.
    std::vector<int> group(count, -1);
    std::vector<char> seen(count, 0);
    std::vector<int> sizes, bricks;
    rules::CellList members;
    for (int start = 0; start < static_cast<int>(count); ++start) {
        const Cell& c = board_.at(start);
        if (seen[start] || !c.filled || c.picker || c.type == BlockType::BOX ||
            c.type == BlockType::BOMB)
            continue;
        const int id = static_cast<int>(sizes.size());
        members.clear();
        rules::FindGroup(board_, start, members);
        int size = 0, touched = 0;
        for (int member : members) {
            // Marking the members keeps the outer loop from starting the same group again from
            // another of its cells.
            seen[member] = 1;
            if (board_.at(member).type == BlockType::BOX) {
                ++touched;
                continue;
            }
            group[member] = id;
            ++size;
        }
        sizes.push_back(size);
        bricks.push_back(touched);
    }
    // Credits stop at what the goal still misses: 5 blocks of a colour with 3 missing out of 20
    // earn 3/20 = 0.15, not 0.25. RAINBOW takes blocks and bricks together, BOX takes bricks
    // alone.
    auto gainOf = [&](BlockType colour, int blocks, int brickCount) {
        double gain = 0.0;
        for (const Goal& goal : goals_) {
            if (goal.met() || goal.target <= 0) continue;
            const int credited = goal.type == BlockType::RAINBOW ? blocks + brickCount
                                 : goal.type == colour           ? blocks
                                 : goal.type == BlockType::BOX   ? brickCount
                                                                 : 0;
            gain += std::min(credited, goal.missing()) / double(goal.target);
        }
        return gain;
    };
    double best = 0.0;
    for (int p = 0; p < static_cast<int>(count); ++p) {
        const Cell& from = board_.at(p);
        // Bombs are skipped both as carried block and, below, as target, since the estimate knows
        // just colour groups and the bricks beside them.
        if (!from.picker || !from.filled || from.type == BlockType::BOMB) continue;
        for (int t = 0; t < static_cast<int>(count); ++t) {
            if (!Allowed(p, t) || board_.at(t).type == BlockType::BOMB) continue;
            // The carried block joins every group of its colour that touches the target cell.
            int joined[4] = {-1, -1, -1, -1};
            // The carried block counts as the first member. With groups of 2 and 3 of its colour
            // beside the target, the size becomes 1 + 2 + 3 = 6.
            int size = 1, brickCount = 0;
            const int ti = t / columns(), tj = t % columns();
            const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                if (!board_.Contains(ti + di[k], tj + dj[k])) continue;
                const int n = board_.Index(ti + di[k], tj + dj[k]);
                const Cell& nc = board_.at(n);
                if (nc.open && nc.filled && !nc.picker && nc.type == BlockType::BOX) ++brickCount;
                const int id = group[n];
                if (id < 0 || nc.type != from.type) continue;
                // A bent group can touch the target on two sides. Its id is looked up first so it
                // is added once: a group of 4 to the left and above gives 5, not 9.
                if (std::find(std::begin(joined), std::end(joined), id) != std::end(joined))
                    continue;
                joined[k] = id;
                size += sizes[id];
                brickCount += bricks[id];
            }
            if (size >= rules::kBlastGroupSize)
                best = std::max(best, gainOf(from.type, size, brickCount));
        }
    }
    // The best single swap, not a sum over swaps; 0 when no swap reaches the blast size or helps
    // an open goal.
    return best;
}

}  // namespace cl
