// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "editor/SimulatorRun.hpp"

namespace cl {
namespace {

// A `--simulate --json` answer for one level, cut to the fields the editor reads.
const char* kAnswer = R"({"format":"chromalift-simulation","version":1,"seed":1,
 "plays_per_level":10,"results":[{"level":5,"entry":5,"bot":"casual","move_limit":6,"plays":10,
 "wins":7,"win_rate":0.7,"win_rate_low":0.3968,"win_rate_high":0.8922,
 "moves_histogram":[0,0,0,2,3,1,4],"win_moves_histogram":[0,0,0,2,3,1,1],
 "goals":[{"kind":"red","target":20,"met":8},{"kind":"brick","target":3,"met":7}]}]})";

// The sample holds 10 plays: 7 won, and the other 3 used all 6 moves, which is why the last bin is
// 4 in the moves histogram but 1 in the wins histogram.
TEST(SimulationJson, ReadsTheFirstLevelsTally) {
    std::string error;
    const std::optional<SimulatedLevel> run = ParseSimulationJson(kAnswer, &error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->bot, "casual");
    EXPECT_EQ(run->moveLimit, 6);
    EXPECT_EQ(run->plays, 10);
    EXPECT_DOUBLE_EQ(run->winRate(), 0.7);
    EXPECT_DOUBLE_EQ(run->winRateLow, 0.3968);
    ASSERT_EQ(run->goals.size(), 2u);
    EXPECT_EQ(run->goals[1].kind, "brick");
    EXPECT_EQ(run->goals[1].met, 7);

    // Each entry fails at a later stage than a plain syntax error would: no text, no JSON, an
    // array instead of an object, no level in the results, a level with just its bot, and finally
    // counts that contradict each other, 2 wins in 1 play.
    for (const char* bad :
         {"", "not json", "[1]", R"({"results":[]})", R"({"results":[{"bot":"casual"}]})",
          R"({"results":[{"level":1,"bot":"x","move_limit":1,"plays":1,"wins":2,)"
          R"("moves_histogram":[],"win_moves_histogram":[],"goals":[]}]})"}) {
        // Cleared on each pass, so a message left by the previous text cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ParseSimulationJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(SimulationJson, TheWinRateOfEverySmallerLimitIsReadOffTheWinsMoves) {
    const SimulatedLevel run = *ParseSimulationJson(kAnswer, nullptr);
    const std::vector<LimitPoint> curve = WinRateByLimit(run);
    ASSERT_EQ(curve.size(), 6u);
    // Running sums of the wins histogram {0, 0, 0, 2, 3, 1, 1}: limit 3 has 2 wins, limit 4 has 2
    // + 3 = 5, and limit 6 has all 7. The point at index i is for limit i + 1, as there is no
    // point for 0 moves.
    const int expectedWins[] = {0, 0, 2, 5, 6, 7};
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].moves, static_cast<int>(i) + 1);
        EXPECT_EQ(curve[i].wins, expectedWins[i]) << "limit " << i + 1;
    }
    EXPECT_EQ(SmallestLimitReaching(curve, 0.5), 4);
    // Reaching includes equality: limit 5 has 6 wins of 10, exactly 0.6.
    EXPECT_EQ(SmallestLimitReaching(curve, 0.6), 5);
    EXPECT_EQ(SmallestLimitReaching(curve, 0.7), 6);
    EXPECT_EQ(SmallestLimitReaching(curve, 0.0), 3);  // the first limit that wins at all
    EXPECT_FALSE(SmallestLimitReaching(curve, 0.8));
}

// The curve is an upper bound at each limit (a last move's late cascade wins only with moves to
// spare): a limit it chose that falls short when played gives way to the next one up.
TEST(SimulationJson, ALimitThatFallsShortWhenPlayedGivesWayToTheNextOne) {
    const SimulatedLevel check = *ParseSimulationJson(kAnswer, nullptr);  // 6 moves, 70 %
    // 0.7 is short of 0.75, so 6 moves become 7, which is within the ceiling of 12. A rate that
    // equals or passes the target gives no further limit to check.
    EXPECT_EQ(NextLimitToCheck(check, 0.75, 12), 7);
    EXPECT_FALSE(NextLimitToCheck(check, 0.7, 12));
    EXPECT_FALSE(NextLimitToCheck(check, 0.6, 12));
    EXPECT_FALSE(NextLimitToCheck(check, 0.75, 6));  // nothing above the ceiling
}

// The bins are counts, so a quantile is a place among the sorted values they stand for. With four
// values the median lies halfway between the second and third, 3 and 4, giving 3.5. An empty
// histogram gives 0 rather than failing.
TEST(SimulationJson, HistogramQuantilesInterpolateBetweenNeighbours) {
    // Stands for the values 3, 3, 4, 6.
    const std::vector<int> histogram = {0, 0, 0, 2, 1, 0, 1};
    EXPECT_DOUBLE_EQ(CountsQuantile(histogram, 0.0), 3.0);
    EXPECT_DOUBLE_EQ(CountsQuantile(histogram, 0.5), 3.5);
    EXPECT_DOUBLE_EQ(CountsQuantile(histogram, 1.0), 6.0);
    EXPECT_DOUBLE_EQ(CountsQuantile({}, 0.5), 0.0);
}

// The argument is the level's own move limit, which a run can replace with the limit passed to
// Start.
Levels::LevelList OneLevel(int moves) {
    Levels::LevelList catalogue;
    catalogue.levels.push_back(
        {moves,
         3,
         {{11, 6}, {20, 2}},
         "{{1, 1, 1, 1, 1}, {1, 3, 1, 3, 1}, {1, 1, 1, 1, 1}, {0, 2, 2, 2, 0}}"});
    return catalogue;
}

// Blocks until the run has ended, so the result, failure and cancelled state are read in their
// final form. It has no deadline of its own.
void Await(const SimulatorRun& run) {
    while (run.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The real game's simulator plays the level from memory, at the limit asked for, and can be
// stopped.
TEST(SimulatorRun, PlaysTheEditedLevelInAChildAndCanBeCancelled) {
    SimulatorSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    settings.jobs = 2;
    SimulatorRun run;
    std::string reason;
    // The level's own limit is 12 and the run asks for 15; the result must show 15.
    ASSERT_TRUE(run.Start(OneLevel(12), 0, "greedy", 20, 15, settings, &reason)) << reason;
    // One object holds one run at a time, so a second start is refused while the first is still
    // going.
    EXPECT_FALSE(run.Start(OneLevel(12), 0, "greedy", 20, 15, settings, &reason));
    Await(run);
    const std::optional<SimulatedLevel> result = run.result();
    ASSERT_TRUE(result) << run.failure();
    EXPECT_EQ(result->plays, 20);
    EXPECT_EQ(result->moveLimit, 15);
    EXPECT_EQ(result->bot, "greedy");
    ASSERT_EQ(result->goals.size(), 2u);
    EXPECT_EQ(result->goals[0].target, 6);

    // So many plays that the cancel arrives long before they could finish. The same object is
    // started again, which works once the earlier run has ended.
    ASSERT_TRUE(run.Start(OneLevel(12), 0, "casual", 1000000, std::nullopt, settings, &reason))
        << reason;
    run.Cancel();
    Await(run);
    // A cancelled run leaves no result, not even the one from the 20 plays before it.
    EXPECT_FALSE(run.result());
    EXPECT_TRUE(run.cancelled());

    // A missing program is reported by Start itself, with its name in the reason, so there is no
    // run to wait for.
    settings.executable =
        std::filesystem::path(CHROMALIFT_EXECUTABLE).parent_path() / "no-such-game";
    EXPECT_FALSE(run.Start(OneLevel(12), 0, "greedy", 1, std::nullopt, settings, &reason));
    EXPECT_NE(reason.find("no-such-game"), std::string::npos) << reason;
}

}  // namespace
}  // namespace cl
