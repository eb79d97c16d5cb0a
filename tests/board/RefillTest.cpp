// SPDX-License-Identifier: MIT
// Gravity and refill: which block falls where, what stays, and where new blocks come from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/Engine.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// One column of cells, top first, for a one-column board; returns the blocks as they stand.
struct Column {
    explicit Column(std::vector<std::string> picture)
        : picture(std::move(picture)), play(PlayHarness::PictureLevel(this->picture)) {
        play.LoadPicture(this->picture);
        play.grid()->checkDownTimer = 1e9;  // the test runs the fills itself
    }
    std::vector<Block*> Blocks() const {
        std::vector<Block*> blocks;
        for (std::size_t i = 0; i < picture.size(); ++i)
            blocks.push_back(play.BlockAt(static_cast<int>(i), 0));
        return blocks;
    }
    // The refill scan, as the board tick runs it when its timer is below 0.
    void Scan() {
        play.grid()->checkDownTimer = -1.0;
        play.Step();
        play.grid()->checkDownTimer = 1e9;
    }
    std::vector<std::string> picture;
    PlayHarness play;
};

TEST(Refill, EveryBlockAboveAnEmptiedCellMovesDownOneAndANewOneFillsTheTop) {
    Column column({"R", "Y", "G", "."});
    const std::vector<Block*> before = column.Blocks();
    column.Scan();
    const std::vector<Block*> after = column.Blocks();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i]->gridItem.Get(), column.play.Cell(static_cast<int>(i), 0))
            << "each block knows the cell it moved to: " << i;
    EXPECT_EQ(after[3], before[2]);
    EXPECT_EQ(after[2], before[1]);
    EXPECT_EQ(after[1], before[0]);
    ASSERT_NE(after[0], nullptr);
    EXPECT_NE(after[0], before[0]);
}

TEST(Refill, BricksStayAndHolesAndBricksAreFallenThrough) {
    struct Case {
        std::vector<std::string> picture;
        int emptied;
        int source;  // the row whose block fills the emptied cell; -1 a new block
    };
    const Case cases[] = {
        {{"R", "X", "."}, 2, 0},                 // past the brick
        {{"R", "#", "."}, 2, 0},                 // past the hole
        {{"X", "#", "."}, 2, -1},                // only a brick above: a new block
        {{"o", "X", "."}, 2, 0},                 // a bomb falls like any block
        {{"R", "Y", "#", "X", "#", ","}, 5, 1},  // a picker: the lowest non-brick board block
    };
    for (const Case& c : cases) {
        const std::vector<std::string>& picture = c.picture;
        Column column(picture);
        const std::vector<Block*> before = column.Blocks();
        GridItem* cell = column.play.Cell(c.emptied, 0);
        ASSERT_EQ(cell->liveBlock(), nullptr);
        column.play.grid()->DownFromTop(*cell);
        Block* filled = cell->liveBlock();
        ASSERT_NE(filled, nullptr);
        if (c.source < 0) {
            EXPECT_EQ(filled->transform().position().y, 6.0f) << "a new block starts above row 0";
        } else {
            EXPECT_EQ(filled, before[static_cast<std::size_t>(c.source)]);
            EXPECT_EQ(column.play.BlockAt(c.source, 0), nullptr) << "the source cell lets it go";
            const glm::vec3 from = GridManager::GetGridPosition(c.source, 0) - glm::vec3(0, 0, 1);
            EXPECT_NEAR(glm::distance(filled->transform().position(), from), 0.0f, 1e-4f)
                << "a falling block starts where it stood";
        }
        for (std::size_t i = 0; i < picture.size(); ++i) {
            if (picture[i] != "X") continue;
            EXPECT_EQ(column.Blocks()[i], before[i]) << "bricks never fall";
        }
    }
}

TEST(Refill, PickerCellUnderAClosedRowTakesTheLowestBoardBlockWithAHalfTurn) {
    Column column({"R", "G", "X", "#", ","});
    const std::vector<Block*> before = column.Blocks();
    const glm::quat turnedFrom = before[1]->transform().localRotation;
    column.Scan();
    EXPECT_EQ(column.play.BlockAt(4, 0), before[1]);
    EXPECT_EQ(column.play.BlockAt(2, 0), before[2]);
    EXPECT_EQ(column.play.BlockAt(1, 0), before[0]);
    column.play.Step(40);
    const glm::vec3 end = GridManager::GetGridPosition(4, 0) - glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(before[1]->transform().position(), end), 0.0f, 1e-4f);
    const glm::quat halfTurn = turnedFrom * EulerDegrees(glm::vec3(180.0f, 0.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(before[1]->transform().localRotation, halfTurn)), 1.0f, 1e-4f);
}

TEST(Refill, NewBlockBouncesFromAboveTheBoardIntoItsCellInHalfASecond) {
    Column column({"."});
    GridItem* cell = column.play.Cell(0, 0);
    column.play.grid()->DownFromTop(*cell);
    Block* fresh = cell->liveBlock();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->transform().position(), glm::vec3(-3.0f, 6.0f, -1.0f));
    column.play.Step(29);
    EXPECT_TRUE(column.play.engine().tweens().IsTweening(&fresh->transform()));
    column.play.Step(2);
    EXPECT_EQ(fresh->transform().position(), glm::vec3(-3.0f, 5.0f, -1.0f));
}

TEST(Refill, ScanFillsEveryEmptyCellAndStartsOneBlastRunOnlyWhenItFilledOne) {
    PlayHarness play(PlayHarness::PictureLevel({"RG.", ".YB"}));
    play.LoadPicture({"RG.", ".YB"});
    GridManager& grid = *play.grid();
    EXPECT_EQ(play.BoardText(), "RG.\n.YB\n###\n");
    play.Step();  // the timer has stayed below 0 since the first frame: the scan runs
    EXPECT_EQ(play.BoardText().find('.'), std::string::npos);
    EXPECT_EQ(play.engine().routines().countOwnedBy(grid.gameObject().handle()), 1);
    play.Step(40);  // that run blasts nothing; the scan keeps running and finds nothing
    EXPECT_EQ(play.engine().routines().countOwnedBy(grid.gameObject().handle()), 0);
}

}  // namespace
}  // namespace cl
