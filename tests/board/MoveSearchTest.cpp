// SPDX-License-Identifier: MIT
// The move search: the greedy move a player (the bot, a hint) would make on the board as it stands.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/Block.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"
#include "board/Quest.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(MoveSearch, FindsTheWinningMoveOfTheFirstTutorial) {
    PlayHarness game;  // the shipped level file, level 0
    game.Load();
    game.Step();
    const std::optional<BoardMove> move = ChooseMove(*game.grid());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->carried.Get(), game.BlockAt(2, 2));
    EXPECT_EQ(move->target.Get(), game.BlockAt(0, 2));
}

TEST(MoveSearch, ListsEveryAllowedDropInSearchOrder) {
    // Two pickers: neither drops onto a brick, its own kind or the other picker's block.
    const std::vector<std::string> picture = {"rBY", "XRG", "#y#"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    std::vector<std::pair<int, int>> drops;
    for (const BoardMove& move : ScoreMoves(*play.grid())) {
        drops.emplace_back(move.pickerCell, move.targetCell);
        const int picker = move.pickerCell;
        const int target = move.targetCell;
        EXPECT_EQ(move.carried.Get(), play.BlockAt(picker / 3, picker % 3));
        EXPECT_EQ(move.target.Get(), play.BlockAt(target / 3, target % 3));
    }
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {0, 5},
                                                       {7, 1}, {7, 4}, {7, 5}};
    EXPECT_EQ(drops, expected);
}

TEST(MoveSearch, PassesOverEmptyCellsAndBlastingBlocks) {
    const std::vector<std::string> picture = {"YYYYYB", ".#####", "r#####"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    play.BlastNow();  // the yellows swell
    const std::vector<BoardMove> moves = ScoreMoves(*play.grid());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].pickerCell, 12);
    EXPECT_EQ(moves[0].targetCell, 5);
}

struct ScoreCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<Levels::Order> goals;
    int goalOneDone;  // credits already made to the first goal
    int picker, target;  // the move scored: cells, row-major
    int score;
};

class MoveScore : public ::testing::TestWithParam<ScoreCase> {};

// A move that blasts scores kBlastMoveScore, plus 100 for each credit it earns an open goal
// (no more than the goal still misses), plus the cells it blasts; one that does not, the size of
// the group it joins.
TEST_P(MoveScore, IsTheBlastTheCreditsAndTheCells) {
    const ScoreCase& c = GetParam();
    PlayHarness play(PlayHarness::PictureLevel(c.picture, 4, c.goals));
    play.LoadPicture(c.picture);
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    grid.quests[0]->current = c.goalOneDone;
    grid.quests[0]->completed = c.goalOneDone >= grid.quests[0]->target;
    bool found = false;
    for (const BoardMove& move : ScoreMoves(grid)) {
        if (move.pickerCell != c.picker || move.targetCell != c.target) continue;
        found = true;
        EXPECT_EQ(move.score, c.score);
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveScore,
    ::testing::Values(
        ScoreCase{"FourIsNoBlast", {"RRRB", "####", "###r"}, {{11, 99}}, 0, 11, 3, 4},
        ScoreCase{"FiveReds", {"RRRRB", "#####", "####r"}, {{11, 99}}, 0, 14, 4, 100505},
        ScoreCase{"TheGoalTakesWhatItMisses", {"RRRRB", "#####", "####r"}, {{11, 3}}, 1, 14, 4,
                  100205},
        ScoreCase{"AMetGoalTakesNothing", {"RRRRB", "#####", "####r"}, {{11, 3}, {12, 9}}, 3,
                  14, 4, 100005},
        ScoreCase{"AnyBlockCountsTheBrick", {"RRRRBX", "######", "####r#"}, {{10, 99}}, 0, 16, 4,
                  100605},
        // The colour clear: the 3 x 3 areas of every red and bomb, the carried red left out;
        // a red counts as red, the painted bomb for no colour.
        ScoreCase{"RedOntoABomb",
                  {"RoRY", "YRYY", "BYBY", "####", "#r##"},
                  {{12, 99}, {11, 99}},
                  0,
                  17,
                  1,
                  100811},
        ScoreCase{"BombOntoABlue",
                  {"RBRY", "YRYR", "RYRY", "####", "#&##"},
                  {{11, 99}},
                  0,
                  17,
                  1,
                  100306},
        // Past 64 cells, far corners: the red at (3, 0) adds its six, the bomb at (7, 8) its
        // four; eight of the ten are yellow.
        ScoreCase{"ColourClearOnABigBoard",
                  {"YYYYYYYYY", "YYYYYYYYY", "YYYYYYYYY", "RYYYYYYYY", "YYYYYYYYY", "YYYYYYYYY",
                   "YYYYYYYYY", "YYYYYYYYo", "#########", "r########"},
                  {{12, 99}},
                  0,
                  81,
                  71,
                  100810}),
    [](const ::testing::TestParamInfo<ScoreCase>& param) { return std::string(param.param.name); });

TEST(MoveSearch, ChoosesTheFirstOfTheBestAndPassesOverRefusedDrops) {
    // Every drop ties (a yellow joins the one red), so the first in search order is taken.
    const std::vector<std::string> picture = {"YRY", "###", "rr#"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    const auto choice = [&](const std::vector<BoardMove>& refused) {
        const std::optional<BoardMove> move = ChooseMove(grid, refused);
        return move ? std::pair(move->pickerCell, move->targetCell) : std::pair(-1, -1);
    };
    const std::optional<BoardMove> first = ChooseMove(grid);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->score, 2);
    EXPECT_EQ(choice({}), std::pair(6, 0));
    EXPECT_EQ(choice({*first}), std::pair(6, 2));
    const std::optional<BoardMove> second = ChooseMove(grid, {*first});
    ASSERT_TRUE(second);
    // Refused drops are the carried block and the target together: the other picker's drop onto
    // the same target is not refused.
    EXPECT_EQ(choice({*first, *second}), std::pair(7, 0));
}

}  // namespace
}  // namespace cl
