// SPDX-License-Identifier: MIT
// The board counts the goal progress that the moves' own blasts make apart from the progress of
// the cascades after refills (the level simulator reports the cascades' share), and counts only
// blocks a goal still wanted.
#include <gtest/gtest.h>

#include "board/GridManager.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(GoalProgress, TheDropsOwnBlastCountsForTheMoveAndOnlyWhatTheGoalStillWanted) {
    // The picker's red joins four reds: five blast at once.
    const std::vector<std::string> board = {"RRRRB", "GBYBG", "BGYGB", "##r##"};
    for (const auto& [target, counted] : {std::pair{99, 5}, std::pair{3, 3}}) {
        SCOPED_TRACE("red goal of " + std::to_string(target));
        PlayHarness play(PlayHarness::PictureLevel(board, 4, {{11, target}, {14, 99}}));
        play.LoadPicture(board);
        play.Drag(3, 2, 1, 2);
        ASSERT_TRUE(play.StepUntilSettled());
        const GridManager& grid = *play.grid();
        EXPECT_EQ(grid.goalProgressByMoves, counted);
        EXPECT_EQ(grid.quests[0]->sent, 5);
    }
}

TEST(GoalProgress, BlastsAfterARefillCountAsCascades) {
    // The drop joins eleven reds or more; the two-colour refill blasts again and again.
    const std::vector<std::string> board = {"RBRBR", "BRBRB", "RRBRR", "RRBRR", "XRBRX", "##r##"};
    PlayHarness play(PlayHarness::PictureLevel(board, 4, {{11, 999}, {14, 999}}, 20, 2));
    play.LoadPicture(board);
    play.Drag(5, 2, 4, 2);
    play.Step(600);  // ten seconds of cascades, settled or not
    const GridManager& grid = *play.grid();
    EXPECT_GE(grid.goalProgressByMoves, 11);
    EXPECT_GT(grid.goalProgressByCascades, 0);
    EXPECT_EQ(grid.goalProgressByMoves + grid.goalProgressByCascades,
              grid.quests[0]->sent + grid.quests[1]->sent);
}

}  // namespace
}  // namespace cl
