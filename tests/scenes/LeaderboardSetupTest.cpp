// SPDX-License-Identifier: MIT
// The play scene's leaderboard settings: a first rank far enough down that a player who wins
// every level keeps climbing to level 200, however lucky the steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "scenes/LeaderboardSetup.hpp"

namespace cl {
namespace {

TEST(LeaderboardSetup, AnEveryLevelWinnerStillClimbsAtLevelTwoHundred) {
    const auto data = MakeLeaderBoardSettings("a\nb");
    ASSERT_LT(data->MinInitialRank(), data->MaxInitialRank());
    // The best first rank and the largest step of every win from level 3 (the first with a
    // leaderboard) to 199 leave the rank above 1, so level 200's win still moves it.
    std::int64_t rank = data->MinInitialRank();
    for (int level = 3; level < 200; ++level) {
        rank -= Leaderboard::StepForLevel(level).max - 1;
        ASSERT_GT(rank, 1) << "the rank reaches the top at level " << level;
    }
    EXPECT_GT(rank - (Leaderboard::StepForLevel(200).max - 1), 1);
}

}  // namespace
}  // namespace cl
