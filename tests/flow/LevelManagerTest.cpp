// SPDX-License-Identifier: MIT
// The player's level number across scene loads: what is read, what is stored and when, the
// first-start grant and the level-start events.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "flow/FlowScene.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;
using Texts = std::vector<std::string>;

// Fills the store, loads the scene and checks what LevelManager reads, writes and reports.
// Level_ID is the level to play and StartLevel the last one whose start was reported: a load
// reports a start when they differ and a restart when they match. Changing the level writes the
// store alone, and levelID follows at the next load. The store and the event list outlast a load,
// so tests clear the events in between to see just the new ones.
class LevelManagerTest : public ::testing::Test {
  protected:
    FlowScene flow;
};

TEST_F(LevelManagerTest, AFirstStartGrantsTwentyAndReportsTheStartOfLevelZero) {
    flow.Load();
    EXPECT_EQ(flow.levels().levelID, 0);
    EXPECT_EQ(flow.events(), (Texts{"game_started LevelID_0", "custom LevelStart:Level_0"}));
    // The default of -99 proves that 0 was written, since a missing key would not read as 0.
    EXPECT_EQ(flow.store->GetInt("StartLevel", -99), 0);
    EXPECT_EQ(flow.store->GetInt("FirstStartVorlet"), 1);
    EXPECT_EQ(flow.store->GetString("Currency"), "20");
    EXPECT_EQ(flow.currency().count, 20.0);
    // A first start writes nothing else: the level number is stored only by a win or the debug
    // menu.
    EXPECT_FALSE(flow.store->HasKey("Level_ID"));
}

TEST_F(LevelManagerTest, AReloadOfTheSameLevelReportsARestartAndGrantsNothing) {
    flow.Load();
    flow.analytics->Clear();
    flow.levels().Restart();
    flow.Frames(1);  // between frames the load is at once; Start runs in the next frame
    EXPECT_EQ(flow.events(), (Texts{"custom LevelRestart:Level_0"}));
    EXPECT_EQ(flow.currency().count, 20.0);
}

TEST_F(LevelManagerTest, AWonLevelIsStoredAtOnceAndTakesEffectAtTheNextLoad) {
    flow.store->SetInt("Level_ID", 4);
    // Equal to Level_ID, so this load is a restart; after the win the numbers are 5 and 4, and the
    // next load reports a start.
    flow.store->SetInt("StartLevel", 4);
    flow.Load();
    EXPECT_EQ(flow.events(), (Texts{"custom LevelRestart:Level_4"}));

    flow.levels().IncreaseLevelID();
    EXPECT_EQ(flow.store->GetInt("Level_ID"), 5);
    EXPECT_EQ(flow.levels().levelID, 4);

    flow.analytics->Clear();
    flow.Load();
    EXPECT_EQ(flow.levels().levelID, 5);
    EXPECT_EQ(flow.events(), (Texts{"game_started LevelID_5", "custom LevelStart:Level_5"}));
    EXPECT_EQ(flow.store->GetInt("StartLevel"), 5);
}

TEST_F(LevelManagerTest, GoingBackALevelReportsItsStartAgain) {
    flow.store->SetInt("Level_ID", 5);
    flow.store->SetInt("StartLevel", 5);
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.Load();
    flow.levels().DecreaseLevelID();
    EXPECT_EQ(flow.store->GetInt("Level_ID"), 4);
    flow.analytics->Clear();
    // Level_ID is now 4 and StartLevel still 5. A difference in either direction counts as a
    // start, not just a higher level.
    flow.Load();
    EXPECT_EQ(flow.events(), (Texts{"game_started LevelID_4", "custom LevelStart:Level_4"}));
}

TEST_F(LevelManagerTest, TheLevelNumberNeverGoesBelowZero) {
    flow.Load();
    flow.levels().DecreaseLevelID();
    EXPECT_EQ(flow.store->GetInt("Level_ID", -99), 0);

    // A negative number left by an older build plays level 0.
    flow.store->SetInt("Level_ID", -3);
    flow.Load();
    EXPECT_EQ(flow.levels().levelID, 0);
}

TEST_F(LevelManagerTest, ANumberPastTheLastPlaysTheLastAndAWinStillStoresOne) {
    flow.store->SetInt("Level_ID", std::numeric_limits<int>::max());
    // The capture has to begin before Load, because the message is written while the stored number
    // is read.
    testing::internal::CaptureStderr();
    flow.Load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(flow.levels().levelID, LevelManager::kMaxLevelID);
    EXPECT_NE(said.find("the stored level number 2147483647 is past the last"), std::string::npos)
        << said;
    // levelID was pinned to the last level at the load, so the step up starts from there and not
    // from the stored number, where adding one would overflow.
    flow.levels().IncreaseLevelID();
    EXPECT_EQ(flow.store->GetInt("Level_ID", -99), LevelManager::kMaxLevelID)
        << "no overflow, and the stored number is now one the game can play";

    // One below the last is the highest level that can still step up, and it must land exactly on
    // the last.
    flow.store->SetInt("Level_ID", LevelManager::kMaxLevelID - 1);
    flow.Load();
    flow.levels().IncreaseLevelID();
    EXPECT_EQ(flow.store->GetInt("Level_ID", -99), LevelManager::kMaxLevelID);
}

TEST_F(LevelManagerTest, ANewPlayerStartsAtTheSceneStartLevel) {
    // The scene's start level applies here because the store holds no Level_ID.
    flow.startLevelID = 2;
    flow.Load();
    EXPECT_EQ(flow.levels().levelID, 2);
    EXPECT_EQ(flow.events(), (Texts{"game_started LevelID_2", "custom LevelStart:Level_2"}));
}

TEST_F(LevelManagerTest, WithoutContinueTheGrantStillHappensButNoStartIsReported) {
    // The flag governs the start report and the StartLevel value that goes with it; the grant does
    // not depend on it.
    flow.continuePossible = false;
    flow.Load();
    EXPECT_EQ(flow.currency().count, 20.0);
    EXPECT_EQ(flow.store->GetInt("FirstStartVorlet"), 1);
    EXPECT_TRUE(flow.events().empty());
    EXPECT_FALSE(flow.store->HasKey("StartLevel"));
}

// Restarts from inside a frame, as the end screens' controls and routines do.
struct Restarter : Component {
    void Update() override { LevelManager::instance->Restart(); }
};

TEST_F(LevelManagerTest, RestartKillsEveryTweenWithoutItsCompletionAndLoadsAFreshScene) {
    flow.Load();
    // Added to the live scene and not through the build hook, so a rebuilt scene has no mover, and
    // finding none proves the reload.
    GameObject& mover = flow.engine.scene().CreateObject("mover");
    mover.AddComponent<Restarter>();
    // This tween would end, and run its completion, later in the very frame of the restart.
    bool completed = false;
    // Half a frame long, so a single frame would be enough to finish it if the restart left it
    // alive.
    flow.engine.tweens().Move(mover.transform(), {1, 0, 0}, flowtest::kFrame / 2).OnComplete([&] {
        completed = true;
    });
    flow.Frames(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(flow.engine.scene().Find("mover"), nullptr);
    EXPECT_NE(LevelManager::instance.Get(), nullptr);
}

TEST_F(LevelManagerTest, ResetAndRestartReturnsToAFreshInstall) {
    flow.store->SetInt("Level_ID", 6);
    flow.store->SetInt("StartLevel", 6);
    flow.store->SetInt("AudioMute", 1);
    flow.Load();
    flow.currency().Add(500);

    flow.levels().ResetAndRestart(true);
    // The reset clears the whole store, so this flag must be written after the clearing to survive
    // it.
    EXPECT_EQ(flow.store->GetInt("Vorlet_Debugger_Open"), 1);
    EXPECT_FALSE(flow.store->HasKey("AudioMute"));
    // The start events come in the next frame, so clearing here removes only those of the first
    // load.
    flow.analytics->Clear();
    flow.Frames(1);
    EXPECT_EQ(flow.levels().levelID, 0);
    // The added 500 is gone and the grant of 20 was paid again, which shows that the first-start
    // flag was cleared too.
    EXPECT_EQ(flow.currency().count, 20.0);
    EXPECT_EQ(flow.events(), (Texts{"game_started LevelID_0", "custom LevelStart:Level_0"}));

    flow.levels().ResetAndRestart(false);
    // The first reset stored this key; passing false must leave it deleted, not stored as 0.
    EXPECT_FALSE(flow.store->HasKey("Vorlet_Debugger_Open"));
}

}  // namespace
}  // namespace cl
