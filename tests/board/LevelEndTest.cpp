// SPDX-License-Identifier: MIT
// The one rule for the end of a level, asked at each moment an end can come: a win whenever
// every goal is met, a loss only when the moves are used up and the board has come to rest.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "board/LevelEnd.hpp"
#include "board/Quest.hpp"
#include "flow/FlowScene.hpp"

namespace cl {
namespace {

// Puts one small game state per case to DecideLevelEnd and compares which screen the game was told
// to show. Decide does the shared work: it loads a flow scene, hooks both screens, sets the moves
// and goals, and returns what the hooks recorded. The hooks must be in place before the decision,
// because a shown screen reaches the Outcome only through them.
struct Outcome {
    bool finished = false;
    std::optional<ScorePanel> winScreen;  // set when the level was won
    bool failScreen = false;
};

struct EndCase {
    const char* name;
    EndMoment moment;
    bool goalsMet;
    bool movesLeft;
    int particlesInFlight;
    bool won;
    bool lost;
};

Outcome Decide(const EndCase& c, int playerLevel = 4) {
    flowtest::FlowScene flow;
    flow.Load();
    Outcome outcome;
    flow.game().hooks.showWinScreen = [&](float, ScorePanel panel) { outcome.winScreen = panel; };
    flow.game().hooks.showFailScreen = [&] { outcome.failScreen = true; };
    flow.game().moveLimit = 5;
    flow.game().moveCount = c.movesLeft ? 4 : 5;
    std::vector<std::unique_ptr<Quest>> quests;
    quests.push_back(std::make_unique<Quest>(BlockType::RED, 3));
    quests.push_back(std::make_unique<Quest>(BlockType::BLUE, 3));
    // The first goal is met in each case, so goalsMet false leaves one of two open. A rule content
    // with a single met goal would then fail the TickNeverLoses row.
    quests[0]->completed = true;
    quests[1]->completed = c.goalsMet;
    DecideLevelEnd(c.moment, quests, c.particlesInFlight, playerLevel);
    outcome.finished = flow.game().finished;
    return outcome;
}

TEST(LevelEnd, DecidesByTheMomentTheGoalsTheMovesAndTheParticles) {
    using enum EndMoment;
    // The first row has three particles in flight to show that a win does not wait for them. The
    // two losing rows each have a partner that differs only in particles or moves left and goes
    // on.
    const EndCase cases[] = {
        {"TickWinsWhenEveryGoalIsMet", Tick, true, true, 3, true, false},
        {"TickNeverLoses", Tick, false, false, 0, false, false},
        {"EmptyRunLosesWithNoMovesAndNothingInFlight", EmptyBlastRun, false, false, 0, false, true},
        {"EmptyRunWaitsForParticlesInFlight", EmptyBlastRun, false, false, 2, false, false},
        {"EmptyRunWithMovesLeftGoesOn", EmptyBlastRun, false, true, 0, false, false},
        {"EmptyRunWithTheGoalsMetWins", EmptyBlastRun, true, false, 0, true, false},
        {"LastParticleLosesWithNoMoves", LastParticleGone, false, false, 0, false, true},
        {"LastParticleWithMovesLeftGoesOn", LastParticleGone, false, true, 0, false, false},
        {"LastParticleThatMetTheGoalsWins", LastParticleGone, true, false, 0, true, false},
    };
    for (const EndCase& c : cases) {
        const Outcome outcome = Decide(c);
        EXPECT_EQ(outcome.winScreen.has_value(), c.won) << c.name;
        EXPECT_EQ(outcome.failScreen, c.lost) << c.name;
        EXPECT_EQ(outcome.finished, c.won || c.lost) << c.name;
    }
}

TEST(LevelEnd, TheWinScreenShowsTheLeaderboardFromLevelNumberThreeOn) {
    // Levels 2 and 3 sit on either side of the switch from one panel to the other.
    const EndCase win{"win", EndMoment::Tick, true, true, 0, true, false};
    for (const auto& [level, panel] :
         {std::pair{0, ScorePanel::Basic}, std::pair{2, ScorePanel::Basic},
          std::pair{3, ScorePanel::Leaderboard}, std::pair{40, ScorePanel::Leaderboard}}) {
        const Outcome outcome = Decide(win, level);
        // Must stop the test when no win screen came, since the next line reads the optional.
        ASSERT_TRUE(outcome.winScreen) << level;
        EXPECT_EQ(*outcome.winScreen, panel) << level;
    }
}

}  // namespace
}  // namespace cl
