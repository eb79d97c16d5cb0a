// SPDX-License-Identifier: MIT
// The rules of one attempt: moves and their label, the continue, the end of the level with its
// events in order, the reward and the stored level number, and the display set-up.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/GridManager.hpp"
#include "flow/FlowScene.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;
using Texts = std::vector<std::string>;

// Plays single attempts on a loaded scene and checks what they leave in the label, the store, the
// analytics and the display request. LoadLevel fills the store before the load, since the managers
// read the level and the balance then, and clears the events afterwards so that a test sees just
// what its own calls cause. Moves takes the board's place by calling MoveApplied directly, without
// asking CanMove first. The tests at the end check the two pure calculations and the display
// set-up, which needs its platform before the load.
class GameManagerTest : public ::testing::Test {
  protected:
    // Loads level n as a replay (its start already reported), then forgets the start events.
    void LoadLevel(int n, double balance = 0.0) {
        // Equal Level_ID and StartLevel values make the load count as a restart, and the
        // first-start flag holds back the grant of 20. Without the flag a test would not start
        // from exactly the balance it asked for.
        flow.store->SetInt("Level_ID", n);
        flow.store->SetInt("StartLevel", n);
        flow.store->SetInt("FirstStartVorlet", 1);
        flow.store->SetString("Currency", std::to_string(balance));
        flow.Load();
        flow.analytics->Clear();
    }
    void Moves(int n) {
        for (int i = 0; i < n; ++i)
            flow.game().MoveApplied();
    }

    FlowScene flow;
};

TEST_F(GameManagerTest, TheLabelShowsTheMovesLeft) {
    flow.Load();
    EXPECT_EQ(flow.movesLabel(), "20");
    flow.game().SetMoveCount(12);
    EXPECT_EQ(flow.movesLabel(), "12");
    Moves(3);
    EXPECT_EQ(flow.movesLabel(), "9");
    flow.game().AddMoveLimit(5);
    EXPECT_EQ(flow.movesLabel(), "14");
    // SetMoveCount replaces the limit but keeps the moves already used. The limit went from 12 to
    // 17 with 3 moves used, so 14 were left; a limit of 1 now gives 1 - 3 = -2, which the label
    // shows without clamping.
    flow.game().SetMoveCount(1);
    EXPECT_EQ(flow.movesLabel(), "-2");
}

TEST_F(GameManagerTest, MovesAreRefusedWhenUsedUpOrAfterTheEnd) {
    flow.Load();
    flow.game().SetMoveCount(2);
    EXPECT_TRUE(flow.game().CanMove());
    Moves(2);
    EXPECT_FALSE(flow.game().CanMove());
    flow.game().EndGame(false, ScorePanel::Basic);
    flow.game().Continue();
    EXPECT_TRUE(flow.game().CanMove());
    // After the continue the limit is 7 with 2 moves used, so moves remain, and only the finished
    // state can make CanMove false below.
    flow.game().EndGame(true, ScorePanel::Basic);
    EXPECT_FALSE(flow.game().CanMove());
}

TEST_F(GameManagerTest, AContinueAfterAllMovesGivesFiveAndPlaysOn) {
    flow.Load();
    // The default limit is 20, so this uses up every move. The continue then raises the limit to
    // 25 and leaves the count at 20, hence the 5 on the label.
    Moves(20);
    flow.game().EndGame(false, ScorePanel::Basic);
    ASSERT_TRUE(flow.game().finished);
    flow.game().Continue();
    EXPECT_FALSE(flow.game().finished);
    EXPECT_TRUE(flow.game().continuePressed);
    EXPECT_EQ(flow.game().moveLimit, 25);
    EXPECT_EQ(flow.movesLabel(), "5");
}

TEST_F(GameManagerTest, AWinSendsItsEventsInOrderRewardsAndStoresTheNextLevel) {
    LoadLevel(3, 150);
    flow.game().StartGame();
    flow.game().SetMoveCount(20);
    Moves(7);
    flow.Frames(150);  // 2.5 s of play after the first frame

    flow.game().EndGame(true, ScorePanel::Leaderboard);
    // The reward of 20 is paid before the currency event is sent, so it reports 150 + 20 = 170.
    // The elapsed time is cut to whole seconds, a little over 2.5 s giving 2, and the usage is 7
    // of 20 moves, 35 percent.
    EXPECT_EQ(flow.events(), (Texts{
                                 "custom LevelSuccess:Level_3",
                                 "game_finished true 7 LevelID_3",
                                 "custom Complete_Currency:Level_3:170",
                                 "custom Complete_MoveCount:Level_3:7",
                                 "custom Complete_ElapsedTime:Level_3:2",
                                 "custom Complete_MoveUsage:Level_3:35",
                             }));
    EXPECT_EQ(flow.currency().count, 170.0);
    EXPECT_EQ(flow.store->GetString("Currency"), "170");
    EXPECT_EQ(flow.store->GetInt("Level_ID"), 4);
    // The win changes only the stored number; the running scene stays on level 3 until the next
    // load.
    EXPECT_EQ(flow.levels().levelID, 3);
}

TEST_F(GameManagerTest, AWinAfterAContinueReportsTheContinueBeforeTheCurrency) {
    LoadLevel(7, 60);
    flow.game().SetMoveCount(20);
    Moves(20);
    flow.game().EndGame(false, ScorePanel::Basic);
    flow.currency().Add(-50);  // the fail screen charges the continue
    flow.game().Continue();
    flow.analytics->Clear();

    flow.game().EndGame(true, ScorePanel::Leaderboard);
    const Texts events = flow.events();
    // A plain win sends six events and the continue adds one. This has to be an ASSERT, because
    // the indexing below would run past the end of a shorter list.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0], "custom LevelSuccess:Level_7");
    EXPECT_EQ(events[1], "game_finished true 20 LevelID_7");
    EXPECT_EQ(events[2], "custom ContinueResult:Level_7:1");
    // The balance went 60 - 50 + 20 = 30. The limit is 25 after the continue, so 20 moves used are
    // 80 percent in the last event.
    EXPECT_EQ(events[3], "custom Complete_Currency:Level_7:30");
    EXPECT_EQ(events[6], "custom Complete_MoveUsage:Level_7:80");
}

TEST_F(GameManagerTest, ALossReportsTheFailAndKeepsTheLevel) {
    LoadLevel(7);
    Moves(20);
    flow.game().EndGame(false, ScorePanel::Basic);
    EXPECT_EQ(flow.events(),
              (Texts{"game_finished false 20 LevelID_7", "custom LevelFail:Level_7"}));
    EXPECT_EQ(flow.store->GetInt("Level_ID"), 7);
    EXPECT_EQ(flow.currency().count, 0.0);

    // The reload replays the same level.
    flow.analytics->Clear();
    flow.Load();
    EXPECT_EQ(flow.events(), (Texts{"custom LevelRestart:Level_7"}));
}

TEST_F(GameManagerTest, ALossAfterAContinueReportsTheContinueLast) {
    LoadLevel(7);
    Moves(20);
    flow.game().EndGame(false, ScorePanel::Basic);
    flow.game().Continue();
    Moves(5);
    flow.analytics->Clear();
    flow.game().EndGame(false, ScorePanel::Basic);
    // The continue raised the limit, so 25 moves were used in all. The result is 0 for a loss, and
    // here it follows the fail event, while a win sends it ahead of the currency.
    EXPECT_EQ(flow.events(), (Texts{"game_finished false 25 LevelID_7", "custom LevelFail:Level_7",
                                    "custom ContinueResult:Level_7:0"}));
}

TEST_F(GameManagerTest, OnlyTheFirstEndCounts) {
    LoadLevel(2);
    flow.game().EndGame(true, ScorePanel::Basic);
    const Texts afterWin = flow.events();
    flow.game().EndGame(false, ScorePanel::Basic);
    flow.game().EndGame(true, ScorePanel::Basic);
    // Neither later call may add an event, a second reward or another step of the stored level,
    // whichever outcome it names.
    EXPECT_EQ(flow.events(), afterWin);
    EXPECT_EQ(flow.currency().count, 20.0);
    EXPECT_EQ(flow.store->GetInt("Level_ID"), 3);
}

TEST(GameManagerHand, TheEndOfTheLevelPutsTheTutorialHandAway) {
    for (const bool isWin : {true, false}) {
        // Each outcome needs its own scene, because only the first end of an attempt counts.
        FlowScene flow;
        flow.extraBuild = [](Scene& scene) {
            GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>();
            grid.SetEnabled(false);  // no board: only the hand matters here
            grid.handPng = Ref<GameObject>(&scene.CreateObject("Hand"));
        };
        flow.Load();
        GameObject& hand = *GridManager::instance->handPng;
        // If the hand were hidden from the start, the check after EndGame would pass without
        // proving anything.
        ASSERT_TRUE(hand.activeSelf());
        flow.game().EndGame(isWin, ScorePanel::Basic);
        EXPECT_FALSE(hand.activeSelf()) << (isWin ? "win" : "loss");
    }
}

TEST_F(GameManagerTest, AWinWithNoMovesUsesNoneOfThem) {
    LoadLevel(0);
    flow.game().EndGame(true, ScorePanel::Basic);
    EXPECT_EQ(flow.events().back(), "custom Complete_MoveUsage:Level_0:0");
}

TEST_F(GameManagerTest, TheClockCountsFromTheSceneLoadThroughAContinue) {
    LoadLevel(1);
    flow.Frames(59);  // one second with the loading frame
    const float beforeContinue = flow.game().timer;
    EXPECT_NEAR(beforeContinue, 1.0f, 1e-4f);
    flow.game().EndGame(false, ScorePanel::Basic);
    // Continue must not reset the timer: one second before it and 60 frames after it make two
    // seconds.
    flow.game().Continue();
    flow.Frames(60);
    EXPECT_NEAR(flow.game().timer, 2.0f, 1e-4f);
}

TEST_F(GameManagerTest, StartGameTakesTheBalanceOfThatMoment) {
    LoadLevel(1, 75);
    // The balance of 75 is already loaded, yet startCurrency stays 0 until StartGame copies it.
    EXPECT_EQ(flow.game().startCurrency, 0.0);
    flow.game().StartGame();
    EXPECT_EQ(flow.game().startCurrency, 75.0);
}

TEST(MoveUsagePercent, IsComputedInSinglePrecisionAndTruncated) {
    // Fractions are dropped, so 2 of 3 gives 66, not 67. A limit of 0 makes the quotient infinite,
    // or not a number when no moves were made, and converting either to int is undefined in C++;
    // the expected results are therefore the largest int and 0.
    const struct {
        int moveCount;
        int moveLimit;
        int percent;
    } cases[] = {
        {29, 100, 29},  // doubles would give 28
        {7, 20, 35},
        {2, 3, 66},
        {20, 25, 80},
        {0, 20, 0},
        {20, 20, 100},
        // A limit of 0 (a broken level) pins instead of overflowing.
        {5, 0, std::numeric_limits<int>::max()},
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveUsagePercent(c.moveCount, c.moveLimit), c.percent)
            << c.moveCount << " of " << c.moveLimit;
}

TEST(WinScreenTotal, CountsFromTheStartBalanceWithAFixedBonus) {
    // The total is the balance less the start balance plus 126: 150 - 100 + 126 = 176.
    EXPECT_EQ(WinScreenTotal(150, 100), 176.0f);
    EXPECT_EQ(WinScreenTotal(150, 0), 276.0f);  // StartGame never ran
    // 10.75 - 0.5 + 126 is 136.25, and the fraction is dropped.
    EXPECT_EQ(WinScreenTotal(10.75, 0.5), 136.0f);
    // A balance far beyond the int range is pinned to the largest int before it becomes a float.
    EXPECT_EQ(WinScreenTotal(1e300, 0), static_cast<float>(std::numeric_limits<int>::max()));
}

struct DisplayCase {
    const char* platform;
    int width;
    int height;
    int resolutionWidth;
    int resolutionHeight;
};

class GameManagerDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(GameManagerDisplay, SetsTheResolutionAndTheFrameRateAtCreation) {
    const DisplayCase& c = GetParam();
    FlowScene flow;
    // The platform and the screen size must be in place before Load, since the manager reads them
    // when it is created.
    flow.engine.display().SetPlatformName(c.platform);
    flow.engine.display().SetScreenSize(c.width, c.height);
    flow.Load();

    const Display& display = flow.engine.display();
    EXPECT_EQ(flow.game().isAndroid, std::string(c.platform) == "Android");
    EXPECT_EQ(display.vSyncCount(), 0);
    EXPECT_EQ(display.targetFrameRate(), 60);
    // Reading an empty optional is undefined, so the test stops here if no resolution was
    // requested.
    ASSERT_TRUE(display.requestedResolution().has_value());
    EXPECT_EQ(display.requestedResolution()->width, c.resolutionWidth);
    EXPECT_EQ(display.requestedResolution()->height, c.resolutionHeight);
    EXPECT_TRUE(display.requestedResolution()->fullScreen);
    EXPECT_EQ(display.requestedResolution()->refreshRate, 60);
}

// On Android the width becomes 720 and the height keeps the screen's proportions: 2400 * 720 /
// 1080 = 1600. Other platforms ask for the size they already have.
INSTANTIATE_TEST_SUITE_P(Platforms, GameManagerDisplay,
                         ::testing::Values(DisplayCase{"Android", 1080, 2400, 720, 1600},
                                           DisplayCase{"Android", 1080, 1920, 720, 1280},
                                           DisplayCase{"Android", 1440, 3200, 720, 1600},
                                           DisplayCase{"Linux", 1080, 1920, 1080, 1920},
                                           DisplayCase{"Windows", 900, 1600, 900, 1600}));

}  // namespace
}  // namespace cl
