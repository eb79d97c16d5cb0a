// SPDX-License-Identifier: MIT
#include "board/BoardModel.hpp"

#include <algorithm>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {
// A cascade longer than this is cut short; real boards settle within a few runs.
constexpr int kMaxBlastRuns = 64;
}  // namespace

BoardModel BoardModel::Of(const GridManager& board, bool bigGroupsMakeBombs) {
    BoardModel model;
    const GridMap& map = board.gridMap;
    model.rows_ = map.rows();
    model.columns_ = map.columns();
    model.typeCount_ = std::max(board.GetTypeCountOfLevel(), 1);
    model.bigGroupsMakeBombs_ = bigGroupsMakeBombs;
    model.cells_.resize(static_cast<std::size_t>(model.rows_ * model.columns_));
    for (int i = 0; i < model.rows_; ++i) {
        for (int j = 0; j < model.columns_; ++j) {
            Cell& cell = model.cells_[static_cast<std::size_t>(model.Index(i, j))];
            const GridItem* item = map.At(i, j);
            if (!item || item->closed) continue;
            cell.open = true;
            cell.picker = item->picker;
            const Block* block = item->liveBlock();
            if (!block || block->blasting()) continue;
            cell.filled = true;
            cell.type = block->type;
            cell.oldType = block->oldType;
            cell.primed = block->readyForBoom;
        }
    }
    for (const auto& quest : board.quests)
        model.goals_.push_back(
            {quest->type, quest->completed ? 0 : quest->target - quest->current, quest->target});
    return model;
}

bool BoardModel::GoalsMet() const {
    return std::all_of(goals_.begin(), goals_.end(), [](const Goal& g) { return g.missing <= 0; });
}

double BoardModel::Progress() const {
    double progress = 0.0;
    for (const Goal& goal : goals_)
        progress += goal.target > 0 ? 1.0 - std::max(goal.missing, 0) / double(goal.target) : 1.0;
    return progress;
}

bool BoardModel::Allowed(int pickerCell, int targetCell) const {
    const Cell& from = cells_[static_cast<std::size_t>(pickerCell)];
    const Cell& to = cells_[static_cast<std::size_t>(targetCell)];
    return from.picker && from.filled && to.open && !to.picker && to.filled &&
           to.type != BlockType::BOX && to.type != from.type;
}

BlockType BoardModel::RandomColour(RandomSource& random) const {
    return static_cast<BlockType>(random.Range(0, typeCount_));
}

void BoardModel::Credit(BlockType kind) {
    for (Goal& goal : goals_)
        if (goal.missing > 0 && (goal.type == BlockType::RAINBOW || goal.type == kind))
            --goal.missing;
}

int BoardModel::Play(int pickerCell, int targetCell, RandomSource& random) {
    if (!Allowed(pickerCell, targetCell)) return 0;
    Cell& from = cells_[static_cast<std::size_t>(pickerCell)];
    Cell& to = cells_[static_cast<std::size_t>(targetCell)];
    if (from.type == BlockType::BOMB || to.type == BlockType::BOMB) {
        // A colour clear: the other block's colour and every bomb are primed; the carried block
        // goes without a blast.
        const BlockType colour = from.type == BlockType::BOMB ? to.type : from.type;
        from.filled = false;
        for (Cell& cell : cells_) {
            if (!cell.filled || (cell.type != colour && cell.type != BlockType::BOMB)) continue;
            cell.oldType = cell.type;
            cell.type = BlockType::BOMB;
            cell.primed = true;
        }
    } else {
        std::swap(from.type, to.type);
        from.type = RandomColour(random);
    }
    int blasted = 0;
    for (int run = 0; run < kMaxBlastRuns; ++run) {
        const int n = BlastRun(random);
        if (n == 0 && std::all_of(cells_.begin(), cells_.end(),
                                  [](const Cell& c) { return !c.open || c.filled; }))
            break;
        blasted += n;
        Refill(random);
    }
    return blasted;
}

void BoardModel::FindGroup(int start, std::vector<char>& seen, std::vector<int>& members,
                           std::vector<int>& bricks) const {
    const BlockType colour = cells_[static_cast<std::size_t>(start)].type;
    members.clear();
    bricks.clear();
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        members.push_back(at);
        const int ai = at / columns_, aj = at % columns_;
        const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            if (!Contains(ai + di[k], aj + dj[k])) continue;
            const int n = Index(ai + di[k], aj + dj[k]);
            const Cell& nc = cells_[static_cast<std::size_t>(n)];
            if (!nc.open || !nc.filled || nc.picker) continue;
            if (nc.type == BlockType::BOX) {
                if (std::find(bricks.begin(), bricks.end(), n) == bricks.end()) bricks.push_back(n);
            } else if (nc.type == colour && !seen[static_cast<std::size_t>(n)]) {
                seen[static_cast<std::size_t>(n)] = 1;
                stack.push_back(n);
            }
        }
    }
}

int BoardModel::BlastRun(RandomSource& random) {
    const std::size_t count = cells_.size();
    std::vector<char> listed(count, 0);
    std::vector<int> blast;
    std::vector<int> bombAt;  // cells that hold a bomb right after the blast
    std::vector<char> seen(count, 0);
    std::vector<int> group;
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            const int start = Index(i, j);
            const Cell& c = cells_[static_cast<std::size_t>(start)];
            if (seen[start] || !c.filled || c.picker || c.type == BlockType::BOX ||
                c.type == BlockType::BOMB)
                continue;
            std::vector<int> bricks;
            FindGroup(start, seen, group, bricks);
            const int size = static_cast<int>(group.size());
            if (size < 5) continue;
            group.insert(group.end(), bricks.begin(), bricks.end());
            if (size >= 8 && bigGroupsMakeBombs_)
                bombAt.push_back(group[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(group.size())))]);
            for (int cell : group)
                if (!listed[cell]) {
                    listed[cell] = 1;
                    blast.push_back(cell);
                }
        }
    }
    for (int at = 0; at < static_cast<int>(count); ++at) {
        const Cell& c = cells_[static_cast<std::size_t>(at)];
        if (!c.filled || !c.primed) continue;
        const int ai = at / columns_, aj = at % columns_;
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj) {
                if (!Contains(ai + di, aj + dj)) continue;
                const int n = Index(ai + di, aj + dj);
                const Cell& nc = cells_[static_cast<std::size_t>(n)];
                if (nc.open && nc.filled && !listed[n]) {
                    listed[n] = 1;
                    blast.push_back(n);
                }
            }
    }
    for (int at : blast) {
        Cell& c = cells_[static_cast<std::size_t>(at)];
        Credit(c.type == BlockType::BOMB ? c.oldType : c.type);
        c.filled = false;
        c.primed = false;
    }
    for (int at : bombAt) {
        Cell& c = cells_[static_cast<std::size_t>(at)];
        c.filled = true;
        c.type = BlockType::BOMB;
        c.oldType = BlockType::CLEAR;
        c.primed = false;
    }
    return static_cast<int>(blast.size());
}

double BoardModel::BestSwapGain() const {
    // Same-colour groups of the board (picker cells left out), each with its size and the bricks
    // that touch it.
    const std::size_t count = cells_.size();
    std::vector<int> group(count, -1);
    std::vector<char> seen(count, 0);
    std::vector<int> sizes, bricks;
    for (int start = 0; start < static_cast<int>(count); ++start) {
        const Cell& c = cells_[static_cast<std::size_t>(start)];
        if (seen[start] || !c.filled || c.picker || c.type == BlockType::BOX ||
            c.type == BlockType::BOMB)
            continue;
        const int id = static_cast<int>(sizes.size());
        std::vector<int> members, touched;
        FindGroup(start, seen, members, touched);
        for (int member : members)
            group[member] = id;
        sizes.push_back(static_cast<int>(members.size()));
        bricks.push_back(static_cast<int>(touched.size()));
    }
    auto gainOf = [&](BlockType colour, int blocks, int brickCount) {
        double gain = 0.0;
        for (const Goal& goal : goals_) {
            if (goal.missing <= 0 || goal.target <= 0) continue;
            const int credited = goal.type == BlockType::RAINBOW ? blocks + brickCount
                                 : goal.type == colour           ? blocks
                                 : goal.type == BlockType::BOX   ? brickCount
                                                                 : 0;
            gain += std::min(credited, goal.missing) / double(goal.target);
        }
        return gain;
    };
    double best = 0.0;
    for (int p = 0; p < static_cast<int>(count); ++p) {
        const Cell& from = cells_[static_cast<std::size_t>(p)];
        if (!from.picker || !from.filled || from.type == BlockType::BOMB) continue;
        for (int t = 0; t < static_cast<int>(count); ++t) {
            if (!Allowed(p, t) || cells_[static_cast<std::size_t>(t)].type == BlockType::BOMB)
                continue;
            // The carried block joins every group of its colour that touches the target cell.
            int joined[4] = {-1, -1, -1, -1};
            int size = 1, brickCount = 0;
            const int ti = t / columns_, tj = t % columns_;
            const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                if (!Contains(ti + di[k], tj + dj[k])) continue;
                const int n = Index(ti + di[k], tj + dj[k]);
                const Cell& nc = cells_[static_cast<std::size_t>(n)];
                if (nc.open && nc.filled && !nc.picker && nc.type == BlockType::BOX) ++brickCount;
                const int id = group[n];
                if (id < 0 || cells_[static_cast<std::size_t>(n)].type != from.type) continue;
                if (std::find(std::begin(joined), std::end(joined), id) != std::end(joined))
                    continue;
                joined[k] = id;
                size += sizes[id];
                brickCount += bricks[id];
            }
            if (size >= 5) best = std::max(best, gainOf(from.type, size, brickCount));
        }
    }
    return best;
}

void BoardModel::Refill(RandomSource& random) {
    // Bottom row up, as the board's scan: each empty open cell takes the nearest non-brick block
    // above it in its column, or a new block falling in from the top.
    for (int i = rows_ - 1; i >= 0; --i) {
        for (int j = 0; j < columns_; ++j) {
            Cell& cell = cells_[static_cast<std::size_t>(Index(i, j))];
            if (!cell.open || cell.filled) continue;
            int source = -1;
            for (int k = i - 1; k >= 0 && source < 0; --k) {
                const Cell& above = cells_[static_cast<std::size_t>(Index(k, j))];
                if (above.open && above.filled && above.type != BlockType::BOX)
                    source = Index(k, j);
            }
            if (source >= 0) {
                Cell& from = cells_[static_cast<std::size_t>(source)];
                cell.filled = true;
                cell.type = from.type;
                cell.oldType = from.oldType;
                cell.primed = false;
                from.filled = false;
            } else {
                cell.filled = true;
                cell.type = RandomColour(random);
                cell.oldType = BlockType::CLEAR;
                cell.primed = false;
            }
        }
    }
}

}  // namespace cl
