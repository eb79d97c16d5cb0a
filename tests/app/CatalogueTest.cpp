// SPDX-License-Identifier: MIT
// The shipped level catalogue: it passes the designers' checker, its first four levels fit the
// tutorial colour scripts, and every played level can be won.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelTools.hpp"
#include "board/Levels.hpp"
#include "levels/BlockType.hpp"
#include "levels/DesignText.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

std::filesystem::path ShippedFile() {
    return std::filesystem::path(CHROMALIFT_SOURCE_DIR) / "Assets" / "Resources" / "level.json";
}

class ShippedCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        const std::optional<std::string> text =
            ReadTextFile(ShippedFile(), Levels::kMaxFileBytes, &reason);
        ASSERT_TRUE(text) << reason;
        Levels::ReadResult read = Levels::ReadLevelList(*text);
        ASSERT_TRUE(read.ok());
        catalogue = std::move(read.levels);
        ASSERT_GE(catalogue.levels.size(), static_cast<std::size_t>(kPlayedLevelCount));
    }

    // The cell codes of level index's design text; fails the test when it does not read.
    CellGrid Design(int index) const {
        const ReadArrayResult read = ReadArray(catalogue.levels.at(index).levelDesign);
        EXPECT_TRUE(read) << "level " << index << ": " << read.error.message;
        return read ? *read.grid : CellGrid();
    }

    Levels::LevelList catalogue;
};

TEST_F(ShippedCatalogue, PassesTheLevelCheckerWithoutWarnings) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckLevels(ShippedFile(), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

// The tutorial colour scripts, one picture per level, row 0 first: a letter is a scripted colour
// (R, Y, G, B), '#' a scripted brick, '.' a cell the script leaves alone.
const std::vector<std::vector<std::string>> kTutorialScripts = {
    {"RRYRR", ".....", "..R.."},
    {"YYGBG", "YYRGR", "BBGRR", ".....", ".Y.R."},
    {"BBBBY", "GGGGB", ".....", ".....", ".....", ".....", "G.G.B"},
    {".....", "Y###Y", "YYGYY", "Y###Y", ".....", ".....", ".Y.Y."},
};

bool IsColourBlockCode(int code) {
    return code == static_cast<int>(CellCode::OBJECT) ||
           code == static_cast<int>(CellCode::PICKER) || code >= 5;
}

TEST_F(ShippedCatalogue, TutorialLevelsHoldTheBlocksTheirScriptsColour) {
    for (int level = 0; level < static_cast<int>(kTutorialScripts.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CellGrid grid = Design(level);
        EXPECT_GE(grid.columns(), 5);
        const std::vector<std::string>& script = kTutorialScripts[level];
        for (int i = 0; i < static_cast<int>(script.size()); ++i) {
            for (int j = 0; j < static_cast<int>(script[i].size()); ++j) {
                const char scripted = script[i][j];
                if (scripted == '.') continue;
                ASSERT_LT(i, grid.rows() - 1) << "no listed row " << i;
                ASSERT_LT(j, grid.columns()) << "no column " << j;
                const int code = grid(i, j);
                // A brick or bomb there would keep its kind and break the scripted colours.
                if (scripted == '#') {
                    EXPECT_EQ(code, static_cast<int>(CellCode::BOX))
                        << "at (" << i << ", " << j << ")";
                } else {
                    EXPECT_TRUE(IsColourBlockCode(code))
                        << "code " << code << " at (" << i << ", " << j << ")";
                }
            }
        }
    }
    // The hand hint drags the block of (2, 2), which only a picker cell lets go; the loop above
    // has seen that the cell exists.
    EXPECT_EQ(Design(0)(2, 2), static_cast<int>(CellCode::PICKER));
}

TEST_F(ShippedCatalogue, EveryPlayedLevelCanBeWon) {
    for (int level = 0; level < kPlayedLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Levels::Level& entry = catalogue.levels[level];
        const CellGrid grid = Design(level);
        int bricks = 0, pickers = 0;
        for (int i = 0; i < grid.rows(); ++i) {
            for (int j = 0; j < grid.columns(); ++j) {
                bricks += grid(i, j) == static_cast<int>(CellCode::BOX);
                pickers += grid(i, j) == static_cast<int>(CellCode::PICKER);
            }
        }
        EXPECT_GT(pickers, 0) << "no cell to move from";
        EXPECT_GT(entry.move, 0);
        // The goal row has five slots.
        EXPECT_GE(entry.orders.size(), 1u);
        EXPECT_LE(entry.orders.size(), 5u);
        for (const Levels::Order& order : entry.orders) {
            const BlockType kind = GetBlockType(order.type);
            EXPECT_GT(order.count, 0);
            if (kind == BlockType::BOX) {
                // Bricks come only from the design: a goal for more can never be met.
                EXPECT_LE(order.count, bricks) << "brick goal of " << order.count;
            } else if (kind != BlockType::RAINBOW) {
                EXPECT_LT(static_cast<int>(kind), entry.typeCount)
                    << "goal colour " << BlockTypeName(kind) << " is not in play";
            }
        }
    }
}

}  // namespace
}  // namespace cl
