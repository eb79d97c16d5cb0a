/*
 * Checks how the bot's tab-separated attempt lines are parsed, how quantiles are taken over move
 * counts, and how LevelSimulation gathers attempts of the real game into one summary. The
 * simulation tests call Start, poll running() until it turns false, and only then read summary().
 * Start itself returns false while a run is going or when the executable does not exist. A level
 * the game cannot play is accepted by Start and shows up later as a failure in the summary.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "board/Levels.hpp"
#include "editor/LevelSimulation.hpp"

namespace cl {
namespace {

TEST(AttemptLine, ReadsTheBotsFieldsAndIgnoresOtherLines) {
    const auto plain = ParseAttemptLine("3\t2\t2\twon\t7\t10\t41.50");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->won);
    EXPECT_EQ(plain->movesUsed, 7);
    EXPECT_EQ(plain->moveLimit, 10);
    EXPECT_TRUE(plain->goals.empty());

    // After the seven fixed fields come optional ones: the word continued, and goals= with a
    // met/target pair per goal, so 5/5,3/8 reads as one goal complete and one at 3 of 8.
    const auto full = ParseAttemptLine("1\t0\t0\tlost\t10\t10\t12.00\tcontinued\tgoals=5/5,3/8");
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->won);
    EXPECT_TRUE(full->continued);
    EXPECT_EQ(full->goals, (std::vector<std::pair<int, int>>{{5, 5}, {3, 8}}));

    // In order: empty, no tabs, an outcome that is neither won nor lost, a goal pair without its
    // slash, and a line lacking the seconds. A malformed optional field rejects the whole line.
    for (const char* other : {"", "chromalift: seed 1", "1\t0\t0\tdrawn\t1\t1\t1.0",
                              "1\t0\t0\twon\t1\t1\t1.0\tgoals=5-5", "1\t0\t0\twon\t1\t1"})
        EXPECT_FALSE(ParseAttemptLine(other)) << other;
}

TEST(SimulationSummary, QuantilesInterpolateBetweenNeighbours) {
    const std::vector<int> moves = {4, 6, 9, 10};
    // The position is q * (n - 1): 0.5 * 3 = 1.5, halfway between 6 and 9, hence 7.5. An empty
    // list gives 0 instead of being indexed.
    EXPECT_DOUBLE_EQ(SimulationSummary::Quantile(moves, 0.5), 7.5);
    EXPECT_DOUBLE_EQ(SimulationSummary::Quantile(moves, 0.0), 4.0);
    EXPECT_DOUBLE_EQ(SimulationSummary::Quantile(moves, 1.0), 10.0);
    EXPECT_DOUBLE_EQ(SimulationSummary::Quantile({}, 0.5), 0.0);
}

// The real game executable plays the level from memory: the file on disk is never read.
TEST(LevelSimulation, PlaysTheEditedLevelInChildProcesses) {
    Levels::LevelList catalogue;
    // Two filler entries put the level under test at index 2, so a mix-up of indices would land on
    // a design that cannot be read.
    catalogue.levels.push_back({0, 0, {}, "unused"});
    catalogue.levels.push_back({1, 0, {}, "unused"});
    catalogue.levels.push_back(
        {12,
         3,
         {{11, 6}, {20, 2}},
         "{{1, 1, 1, 1, 1}, {1, 3, 1, 3, 1}, {1, 1, 1, 1, 1}, {0, 2, 2, 2, 0}}"});

    SimulationSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    settings.runs = 2;
    settings.parallel = 2;
    LevelSimulation simulation;
    std::string reason;
    ASSERT_TRUE(simulation.Start(catalogue, 2, settings, &reason)) << reason;
    EXPECT_EQ(simulation.levelNumber(), 2);
    EXPECT_FALSE(simulation.Start(catalogue, 2, settings, &reason));  // one run at a time
    while (simulation.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    const SimulationSummary summary = simulation.summary();
    EXPECT_EQ(summary.finished, 2);
    EXPECT_EQ(summary.played, 2) << summary.firstFailure;
    EXPECT_EQ(summary.moveLimit, 12);
    EXPECT_EQ(summary.goalTargets, (std::vector<int>{6, 2}));
    ASSERT_EQ(summary.movesUsed.size(), 2u);
    EXPECT_LE(summary.movesUsed.back(), 12);
    // A win needs every goal met, while a lost attempt may still have met the first one, so this
    // count can exceed the wins but not fall below them.
    EXPECT_GE(summary.goalsMet[0], summary.wins);
}

TEST(LevelSimulation, ReportsAnAttemptThatCannotBePlayed) {
    Levels::LevelList catalogue;
    catalogue.levels.push_back({10, 3, {{11, 5}}, "{{1, x}}"});
    SimulationSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    settings.runs = 1;
    LevelSimulation simulation;
    std::string reason;
    ASSERT_TRUE(simulation.Start(catalogue, 0, settings, &reason)) << reason;
    while (simulation.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(simulation.summary().failures, 1);
    EXPECT_FALSE(simulation.summary().firstFailure.empty());

    // The earlier run has ended, so this refusal comes from the missing executable and not from a
    // run in progress.
    settings.executable =
        std::filesystem::path(CHROMALIFT_EXECUTABLE).parent_path() / "no-such-game";
    EXPECT_FALSE(simulation.Start(catalogue, 0, settings, &reason));
}

}  // namespace
}  // namespace cl
