// SPDX-License-Identifier: MIT
#include "levels/LevelCheck.hpp"

#include <algorithm>
#include <optional>

#include "levels/BlockType.hpp"
#include "levels/DesignText.hpp"
#include "levels/TutorialScript.hpp"

namespace cl {
namespace {

// Judges one catalogue level by collecting findings rather than stopping at the first. CheckLevel
// reads the design text into a grid, counts its cells, then tests typeCount, the move limit, the
// catalogue index and finally the goals one by one. The goal tests lean on earlier results: the
// brick test needs a readable grid and the colour test a typeCount in range. Playable then reduces
// the findings to a yes or no by their error flags, so warnings do not count.
std::string ColourList(int typeCount) {
    std::string names;
    for (int c = 0; c < typeCount; ++c)
        names += (c ? ", " : "") + std::string(BlockTypeName(static_cast<BlockType>(c)));
    return names;
}

// Closed cells (code 0) and bombs (code 4) fall in none of the three, so the sum can be less than
// the grid's size.
struct CellCounts {
    int blocks = 0;  // open cells with a block of a random colour (codes 1 and 5 to 9)
    int pickers = 0;
    int bricks = 0;
};

// For {{1, 1}, {0, 2}} the grid has 3 rows and 2 columns, the closed bottom row included, and the
// result is 2 blocks, 1 picker and 0 bricks.
CellCounts Count(const CellGrid& grid) {
    CellCounts counts;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) {
            const int code = grid(r, c);
            if (code == static_cast<int>(CellCode::PICKER))
                ++counts.pickers;
            else if (code == static_cast<int>(CellCode::BOX))
                ++counts.bricks;
            else if (code == static_cast<int>(CellCode::OBJECT) || code >= 5)
                ++counts.blocks;
        }
    return counts;
}

}  // namespace

std::vector<LevelFinding> CheckLevel(const LevelRecords::Level& level, int catalogueIndex) {
    std::vector<LevelFinding> findings;
    const auto add = [&](bool error, int order, std::string text) {
        findings.push_back({error, order, std::move(text)});
    };

    const ReadArrayResult design = ReadArray(level.levelDesign);
    // Stays empty when the design text cannot be read, which keeps brick goals from being compared
    // with a count that was never made.
    std::optional<CellCounts> cells;
    if (design) {
        cells = Count(*design.grid);
        if (cells->blocks == 0)
            add(true, -1, "no block cell (code 1): there is nothing on the board to drop onto");
        if (cells->pickers == 0)
            add(true, -1, "no picker cell (code 2): the player has no block to move");
        if (catalogueIndex >= 0 && catalogueIndex < kPlayedLevelCount) {
            const auto missing = TutorialCellsWithoutBlock(*design.grid, catalogueIndex);
            std::string where;
            for (const auto& [i, j] : missing)
                where += (where.empty() ? "" : ", ") + std::string("(") + std::to_string(i) + ", " +
                         std::to_string(j) + ")";
            if (!missing.empty())
                add(false, -1,
                    "the tutorial needs a block at row, column " + where +
                        "; it skips what is closed there");
        }
    } else {
        // The reader's position counts from 0 and the message from 1: a fault at byte 0 is shown
        // as character 1.
        add(true, -1,
            "design text, character " + std::to_string(design.error.position + 1) + ": " +
                design.error.message);
    }
    // Also guards ColourList in the goal loop, which turns the numbers below typeCount into
    // BlockType values.
    const bool coloursKnown = level.typeCount >= 1 && level.typeCount <= kColourCount;
    if (!coloursKnown)
        add(true, -1,
            "typeCount " + std::to_string(level.typeCount) + " is outside 1.." +
                std::to_string(kColourCount));
    if (level.move < 0)
        add(true, -1, "negative move limit " + std::to_string(level.move));
    else if (level.move == 0)
        add(true, -1, "a move limit of 0: no move can be made, so the level never ends");
    else if (level.move > kMaxSensibleMoves)
        add(false, -1,
            "a move limit of " + std::to_string(level.move) + " is more than any level needs (" +
                std::to_string(kMaxSensibleMoves) + " at most): the goal panel shows it small");

    if (level.orders.empty()) add(true, -1, "no goals: the level is won at once, before any move");
    if (catalogueIndex >= kPlayedLevelCount)
        add(false, -1,
            "entry " + std::to_string(catalogueIndex) + " is never played: levels 0 to " +
                std::to_string(kPlayedLevelCount - 1) + " play entries 0 to " +
                std::to_string(kPlayedLevelCount - 1) + ", then entries 14 to " +
                std::to_string(kPlayedLevelCount - 1) + " repeat");

    // A negative count does not end the tests of a goal, so one goal can give two findings.
    for (std::size_t k = 0; k < level.orders.size(); ++k) {
        const LevelRecords::Order& order = level.orders[k];
        const int at = static_cast<int>(k);
        if (order.count < 0) add(true, at, "negative count " + std::to_string(order.count));
        if (!IsKnownGoalCode(order.type)) {
            add(false, at,
                "unknown goal code " + std::to_string(order.type) + ", which counts as RED");
            continue;
        }
        const BlockType kind = GetBlockType(order.type);
        const int colour = static_cast<int>(kind);
        // Colours are numbered from 0: typeCount 3 plays colours 0, 1 and 2, so a goal for colour
        // 3 is an error. Kinds from kColourCount up skip this test.
        if (coloursKnown && colour < kColourCount && colour >= level.typeCount) {
            add(true, at,
                "a " + std::string(BlockTypeName(kind)) + " goal, but typeCount " +
                    std::to_string(level.typeCount) + " plays only " + ColourList(level.typeCount) +
                    ": that colour never comes");
        } else if (kind == BlockType::BOX && cells && order.count > cells->bricks) {
            add(true, at,
                "a goal of " + std::to_string(order.count) + " bricks, but the board has " +
                    std::to_string(cells->bricks) + " (bricks never refill)");
        }
    }
    // Findings on the level itself carry -1 and so come first; the stable sort keeps findings on
    // the same goal in the order they were added.
    std::stable_sort(
        findings.begin(), findings.end(),
        [](const LevelFinding& a, const LevelFinding& b) { return a.order < b.order; });
    return findings;
}

// An empty list is playable.
bool Playable(const std::vector<LevelFinding>& findings) {
    return std::none_of(findings.begin(), findings.end(),
                        [](const LevelFinding& f) { return f.error; });
}

}  // namespace cl
