// SPDX-License-Identifier: MIT
// The blast run: what it takes (groups of 5 or more with their bricks, primed bombs' areas), in
// which order it credits the goals, the bombs it leaves, and the refill timer it sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Store.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

std::string Lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

struct BlastCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> blasted;  // the picture with '*' on every blasted cell
};

class BlastRun : public ::testing::TestWithParam<BlastCase> {};

TEST_P(BlastRun, TakesExactlyTheGroupsAndAreas) {
    const BlastCase& c = GetParam();
    std::vector<std::string> board = c.picture;
    PlayHarness play(PlayHarness::PictureLevel(board));
    play.LoadPicture(board);
    play.grid()->checkDownTimer = 1e9;
    play.BlastNow();
    std::vector<std::string> expected = c.blasted;
    expected.push_back(std::string(board[0].size(), '#'));
    EXPECT_EQ(play.BlastingText(), Lines(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlastRun,
    ::testing::Values(
        BlastCase{"FourWithBricksStay", {"XRRRRX", "#XXXX#"}, {"XRRRRX", "#XXXX#"}},
        BlastCase{"FiveTakeEveryTouchingBrick", {"XRRRRRX", "##X#XB#"}, {"*******", "##*#*B#"}},
        BlastCase{"TwoGroupsOfOneColour", {"RRRRR", "YBYBY", "RRRRR"}, {"*****", "YBYBY", "*****"}},
        BlastCase{"BrickBetweenTwoGroupsOnce", {"RRRRRXGGGGG"}, {"***********"}},
        BlastCase{"PickersNeverJoinGroups", {"RRRR#", "##r##"}, {"RRRR#", "##r##"}},
        BlastCase{"FiveUnprimedBombsAreNoGroup", {"ooooo"}, {"ooooo"}},
        BlastCase{
            "CornerBombTakesItsThreeNeighbours", {"@RY", "YBR", "RYB"}, {"**Y", "**R", "RYB"}},
        BlastCase{"MiddleBombTakesNineButNoHoleOrEmpty",
                  {"YRYB", "B@#R", "R.YB"},
                  {"***B", "**#R", "*.*B"}},
        BlastCase{"UnprimedBombInAnAreaAddsNoArea", {"@oRB", "YRYR"}, {"**RB", "**YR"}},
        BlastCase{"AreaTakesPickerCells", {"B@R", "#y#"}, {"***", "#*#"}},
        BlastCase{"TwoPrimedBombsTakeTheUnion",
                  {"RBYRB", "Y@@YR", "BRYBY"},
                  {"****B", "****R", "****Y"}}),
    [](const ::testing::TestParamInfo<BlastCase>& param) { return std::string(param.param.name); });

TEST(Blast, BombCellsAreListedAndCountedByTheirFormerKind) {
    // A primed former red counts as red; a bomb made as a bomb only for any-block goals.
    PlayHarness play(PlayHarness::PictureLevel({"@YB", "BYo"}, 4, {{11, 9}, {10, 9}, {12, 9}}));
    play.LoadPicture({"@YB", "BYo"});
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlockAt(0, 0)->oldType = BlockType::RED;
    play.BlastNow();
    play.Step(120);
    EXPECT_EQ(grid.quests[0]->current, 1);  // the former red
    EXPECT_EQ(grid.quests[1]->current, 4);  // any block: the four cells of the corner area
    EXPECT_EQ(grid.quests[2]->current, 2);  // the two yellows beside it
}

TEST(Blast, EveryBlastedCellDelaysTheLaterParticlesParticleOrNotButOnlyOnce) {
    struct Case {
        const char* row;
        int goal;                // the goal's kind code: its arrivals are timed
        std::vector<int> slots;  // each arrival's place h in the blast order
    };
    const Case cases[] = {
        // Found from (0, 1): the red, then the brick to its left, then the reds to the right.
        // The brick sends nothing to the red goal but still takes its place in the flight times.
        {"XRRRRR", 11, {0, 2, 3, 4, 5}},
        // The brick joins both groups and is blasted once: it takes one place (5), so the greens
        // after it come at 6 to 10.
        {"RRRRRXGGGGG", 13, {6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        PlayHarness play(PlayHarness::PictureLevel({c.row}, 4, {{c.goal, 99}}));
        play.LoadPicture({c.row});
        GridManager& grid = *play.grid();
        grid.checkDownTimer = 1e9;
        play.BlastNow();
        const double blastTime = play.engine().time().time;
        std::vector<double> arrivals;
        for (int frame = 0; frame < 90; ++frame) {
            const int before = grid.quests[0]->current;
            play.Step();
            for (int k = before; k < grid.quests[0]->current; ++k)
                arrivals.push_back(play.engine().time().time - blastTime);
        }
        ASSERT_EQ(arrivals.size(), c.slots.size()) << c.row;
        for (std::size_t k = 0; k < arrivals.size(); ++k)
            EXPECT_NEAR(arrivals[k], 0.36 + 0.08 * c.slots[k], 1.5 / 60.0) << c.row << " " << k;
    }
}

TEST(Blast, GoalsAreReadAtTheBlastAndACompletedGoalTakesNoMore) {
    PlayHarness play(
        PlayHarness::PictureLevel({"RRRRR", "YBYBY", "RRRRY"}, 4, {{11, 2}, {10, 1000}}));
    play.LoadPicture({"RRRRR", "YBYBY", "RRRRY"});
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    play.Step(90);
    // Open at the blast: every particle of that blast lands, past the target.
    EXPECT_EQ(grid.quests[0]->current, 5);
    EXPECT_TRUE(grid.quests[0]->completed);
    EXPECT_EQ(grid.quests[1]->current, 5);
    // A second blast of reds after the goal was met: only the open goal takes them.
    play.Paint({".....", "YBYBY", "RRRRR"});
    play.BlastNow();
    play.Step(90);
    EXPECT_EQ(grid.quests[0]->current, 5);
    EXPECT_EQ(grid.quests[1]->current, 10);
}

TEST(Blast, AnyBlockGoalsCountTheBricksAColourGoalOnlyItsColour) {
    PlayHarness play(PlayHarness::PictureLevel({"XRRRRRX"}, 4, {{10, 99}, {11, 99}, {20, 99}}));
    play.LoadPicture({"XRRRRRX"});
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    play.Step(90);
    EXPECT_EQ(grid.quests[0]->current, 7);  // any block: the five reds and both bricks
    EXPECT_EQ(grid.quests[1]->current, 5);
    EXPECT_EQ(grid.quests[2]->current, 2);
}

TEST(Blast, TheBombsAreaGoesEdgesFirstThenTheCornersFromAboveLeftRound) {
    // Each corner a colour of its own, with a goal of its own: the order of the area is the
    // order of the flight times, 0.08 s apart.
    const std::vector<std::string> picture = {"RPY", "T@K", "BOG"};
    PlayHarness play(
        PlayHarness::PictureLevel(picture, 4, {{11, 9}, {14, 9}, {13, 9}, {12, 9}}, 20, 8));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    const double blastTime = play.engine().time().time;
    std::vector<double> arrival(4, -1.0);
    for (int frame = 0; frame < 120; ++frame) {
        play.Step();
        for (std::size_t k = 0; k < 4; ++k)
            if (arrival[k] < 0.0 && grid.quests[k]->current > 0)
                arrival[k] = play.engine().time().time - blastTime;
    }
    // Above left (red) h = 5, below left (blue) 6, below right (green) 7, above right (yellow) 8.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(arrival[k], 0.2 + 0.16 + 0.08 * static_cast<double>(5 + k), 1.5 / 60.0) << k;
}

TEST(Blast, AnEmptyRunWhileParticlesFlyLeavesTheWinTheyCarry) {
    // The moves are used up; the blast's particles will meet the goal. A run that finds
    // nothing while they fly must not declare the loss.
    PlayHarness play(PlayHarness::PictureLevel({"RRRRR", "YBYBY"}, 4, {{11, 5}}));
    play.LoadPicture({"RRRRR", "YBYBY"});
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    GameManager::instance->moveCount = GameManager::instance->moveLimit;
    play.BlastNow();
    play.Step(15);  // the reds are gone, their particles still in flight
    grid.checkDownTimer = 1e9;
    ASSERT_GT(grid.activeQPCount, 0);
    play.BlastNow();
    EXPECT_FALSE(GameManager::instance->finished);
    play.Step(60);
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_EQ(play.store().GetInt("Level_ID"), 5) << "won";
}

// A bomb wears the bomb: its cube and brick children are off, the bomb child on.
bool WearsTheBomb(const Block& block) {
    const Transform& t = block.transform();
    return t.childCount() >= 3 && !t.GetChild(0)->gameObject().activeSelf() &&
           !t.GetChild(1)->gameObject().activeSelf() && t.GetChild(2)->gameObject().activeSelf();
}

TEST(Blast, AGroupOfEightLeavesAnUnprimedBombFromLevelNumberThreeOn) {
    struct Case {
        int level;
        int length;  // of the row of reds
        int bombs;
    };
    for (const Case& c : {Case{2, 9, 0}, Case{3, 9, 1}, Case{3, 8, 1}, Case{3, 7, 0}}) {
        const std::vector<std::string> picture = {std::string(c.length, 'R')};
        PlayHarness play(PlayHarness::PictureLevel(picture, c.level));
        play.LoadPicture(picture);
        play.grid()->checkDownTimer = 1e9;
        play.BlastNow();
        int bombs = 0;
        for (int j = 0; j < c.length; ++j) {
            const Block* block = play.BlockAt(0, j);
            if (block && block->type == BlockType::BOMB) {
                ++bombs;
                EXPECT_FALSE(block->readyForBoom);
                EXPECT_FALSE(block->blasting());
                EXPECT_TRUE(WearsTheBomb(*block));
                EXPECT_FALSE(play.Cell(0, j)->spawnBomb);
            }
        }
        EXPECT_EQ(bombs, c.bombs) << "level number " << c.level << ", " << c.length << " reds";
    }
}

TEST(Blast, TheColourClearPrimesEveryBlockOfTheColourAndEveryBombAndDressesThemAsBombs) {
    const std::vector<std::string> picture = {"RoY", "YRB", "XBR"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    play.grid()->SetBombsAndBoom(BlockType::RED);
    EXPECT_EQ(play.BoardText(), "@@Y\nY@B\nXB@\n###\n");
    EXPECT_EQ(play.engine().audio().PlayCount("bombtick"), 1) << "one tick for them all";
    for (const auto& [i, j] :
         {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
        const Block* block = play.BlockAt(i, j);
        EXPECT_TRUE(block->readyForBoom) << i << j;
        EXPECT_TRUE(WearsTheBomb(*block)) << i << j;
    }
    EXPECT_EQ(play.BlockAt(0, 0)->oldType, BlockType::RED);
    EXPECT_FALSE(WearsTheBomb(*play.BlockAt(0, 2)));
}

TEST(Blast, TheBombCellIsDrawnFromTheWholeGroupBricksIncluded) {
    // Eight reds and four bricks: one draw over all twelve cells, in the search's order.
    const std::vector<std::string> picture = {"XRRRRRRRRX", "#X#####X##"};
    PlayHarness play(PlayHarness::PictureLevel(picture, 3, {{11, 99}}, 20, 4));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    GridItemList group;
    play.grid()->CheckMerge(*play.Cell(0, 1), group, false, nullptr);
    ASSERT_EQ(group.size(), 12u);
    RandomSource draw = play.engine().random();
    const int k = draw.Range(0, 12);
    const GridItem* expected = group[static_cast<std::size_t>(k)];
    play.BlastNow();
    const Block* bomb = play.BlockAt(expected->i, expected->j);
    ASSERT_NE(bomb, nullptr) << k;
    EXPECT_EQ(bomb->type, BlockType::BOMB) << k;
}

TEST(Blast, ARunsTapIsFeltAsTheBlastedBlocksVanish) {
    PlayHarness play(PlayHarness::PictureLevel({"RRRRRB", "YBYBYB"}));
    play.LoadPicture({"RRRRRB", "YBYBYB"});
    play.grid()->checkDownTimer = 1e9;
    const std::size_t before = play.engine().haptics().playCount();
    play.BlastNow();
    play.grid()->checkDownTimer = 1e9;
    play.Step(10);
    EXPECT_EQ(play.engine().haptics().playCount(), before);
    play.Step(3);  // 0.2 s: the swell is over (the goal particles land later)
    EXPECT_EQ(play.engine().haptics().playCount(), before + 1);
}

TEST(Blast, RunSetsTheRefillTimerAndANothingRunLeavesTheLevelRunning) {
    PlayHarness play(PlayHarness::PictureLevel({"RRRRRB", "YBYBYB"}));
    play.LoadPicture({"RRRRRB", "YBYBYB"});
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    EXPECT_DOUBLE_EQ(grid.checkDownTimer, 0.3);
    grid.checkDownTimer = 1e9;
    play.Step(20);  // the five are gone
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    EXPECT_DOUBLE_EQ(grid.checkDownTimer, 0.02);
    EXPECT_FALSE(GameManager::instance->finished);
}

}  // namespace
}  // namespace cl
