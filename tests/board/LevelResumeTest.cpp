// SPDX-License-Identifier: MIT
// A level in progress that comes back: the play scene, headless, on the real store; the game is
// ended between two loads as a killed process ends (nothing of it runs), then started again with
// another seed on the same data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GridManager.hpp"
#include "board/Quest.hpp"
#include "board/rules/SavedPosition.hpp"
#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/IconPanel.hpp"
#include "flow/LevelInProgress.hpp"
#include "platform/Analytics.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Text.hpp"
#include "screens/FailPanel.hpp"
#include "screens/StartOverlay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// The browser build's switch, for one test.
struct ResumeOn {
    ResumeOn() { SetResumeLevels(true); }
    ~ResumeOn() { SetResumeLevels(false); }
};

// Five reds a red picker away from a blast, and a yellow picker that makes no group.
const std::vector<std::string> kBoard = {"RRRRY", "GBYGB", "BYGBY", "#####", "#r#y#"};

PlayHarness::Options Level(int moves = 10,
                           std::vector<Levels::Order> orders = {{11, 50}, {10, 200}}) {
    return PlayHarness::PictureLevel(kBoard, 4, std::move(orders), moves);
}

// A drag from the picker cell (i, j) onto the board cell (k, l), played until the board rests.
void Move(PlayHarness& play, int i, int j, int k, int l) {
    const int before = GameManager::instance->moveCount;
    play.Drag(i, j, k, l);
    ASSERT_EQ(GameManager::instance->moveCount, before + 1) << play.BoardText();
    ASSERT_TRUE(play.StepUntilSettled());
    play.Step(2);
}

// The red picker onto the yellow at the top right: five reds blast, and new blocks fall in.
void BlastingMove(PlayHarness& play) {
    Move(play, 4, 1, 0, 4);
}

// The yellow picker onto the green at (1, 0): nothing blasts.
void QuietMove(PlayHarness& play) {
    Move(play, 4, 3, 1, 0);
}

struct Attempt {
    std::string board;
    int moveCount = 0;
    int moveLimit = 0;
    std::string movesLabel;
    std::vector<std::pair<int, int>> goals;  // target, count
    double coins = 0.0;
    bool operator==(const Attempt&) const = default;
};

Attempt Now(PlayHarness& play) {
    Attempt a{play.BoardText(),
              GameManager::instance->moveCount,
              GameManager::instance->moveLimit,
              GameManager::instance->moveText->text,
              {},
              CurrencyManager::instance->count};
    for (const auto& quest : play.grid()->quests)
        a.goals.emplace_back(quest->target, quest->current);
    return a;
}

bool OverlayShows(PlayHarness& play) {
    const StartOverlay* overlay = play.engine().scene().FindObjectOfType<StartOverlay>(true);
    return overlay && overlay->isActiveAndEnabled();
}

TEST(LevelResume, AMoveMadeComesBackAfterAKillAsItWasAndPlaysOnAsIfNeverLeft) {
    ResumeOn resume;
    // The same two moves played through, and with the game killed between them (one engine at a
    // time on a thread).
    Attempt through;
    {
        PlayHarness play(Level());
        play.LoadPicture(kBoard);
        BlastingMove(play);
        QuietMove(play);
        through = Now(play);
    }

    PlayHarness play(Level());
    play.LoadPicture(kBoard);
    BlastingMove(play);
    const Attempt before = Now(play);
    ASSERT_EQ(before.moveCount, 1);
    ASSERT_GT(before.goals[0].second, 0) << "the blast counted";
    ASSERT_TRUE(play.store().HasKey(kLevelInProgressKey));
    const float clock = GameManager::instance->timer;

    play.Relaunch(99);
    play.Load();
    play.Step();
    EXPECT_EQ(Now(play), before);
    EXPECT_FALSE(OverlayShows(play)) << "straight into the level";
    EXPECT_TRUE(GameManager::instance->started);
    EXPECT_NEAR(GameManager::instance->timer, clock, 0.1f);
    for (const std::string& event : play.analytics().EventTexts()) {
        EXPECT_EQ(event.find("game_started"), std::string::npos) << event;
        EXPECT_EQ(event.find("LevelStart"), std::string::npos) << event;
        EXPECT_EQ(event.find("LevelRestart"), std::string::npos) << event;
    }

    // The game's draws go on where they stood: the next move refills as it would have.
    QuietMove(play);
    EXPECT_EQ(Now(play), through);
}

TEST(LevelResume, ADamagedOrStaleKeptPositionIsDroppedSayingWhyAndTheLevelStartsAfresh) {
    ResumeOn resume;
    std::string kept;
    std::string fresh;
    {
        PlayHarness play(Level());
        play.Load();
        play.Step();
        fresh = play.BoardText();
        play.TapToPlay();
        play.Paint(kBoard);
        play.Step();
        BlastingMove(play);
        kept = play.store().GetString(kLevelInProgressKey);
    }
    ASSERT_FALSE(kept.empty());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = kept;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        PlayHarness::Options options;
        std::string text;
        const char* reason;
    };
    PlayHarness::Options otherLevel = Level();
    otherLevel.levels.push_back(otherLevel.levels.back());
    otherLevel.levelNumber = 5;
    const std::vector<Case> cases = {
        {"damaged", Level(), kept.substr(0, kept.size() - 7), "damaged"},
        {"of another version", Level(), replaced("progress 1", "progress 9"), "another version"},
        {"of another level", otherLevel, kept, "of level 4, and level 5"},
        {"of a level changed since", Level(12), kept, "has changed"},
        {"with no move left", Level(), replaced("moves 1 10", "moves 10 10"), "no move left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayHarness play(c.options);
        play.store().SetString(kLevelInProgressKey, c.text);
        testing::internal::CaptureStderr();
        play.Load();
        play.Step();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("level in progress is dropped"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_FALSE(play.store().HasKey(kLevelInProgressKey));
        EXPECT_EQ(GameManager::instance->moveCount, 0);
        EXPECT_EQ(play.BoardText(), fresh) << "the level's own start";
        EXPECT_TRUE(OverlayShows(play));
        const std::vector<std::string> events = play.analytics().EventTexts();
        EXPECT_NE(
            std::find(events.begin(), events.end(),
                      "game_started LevelID_" + std::to_string(c.options.levelNumber.value())),
            events.end());
    }
}

TEST(LevelResume, AWinALossOrARestartForgetsTheLevelAndNothingIsKeptWithTheSwitchOff) {
    {
        ResumeOn resume;
        PlayHarness play(Level(10, {{11, 5}}));
        play.LoadPicture(kBoard);
        BlastingMove(play);
        EXPECT_TRUE(GameManager::instance->finished) << "five reds win";
        EXPECT_FALSE(play.store().HasKey(kLevelInProgressKey)) << "won";
    }
    {
        ResumeOn resume;
        PlayHarness play(Level(2));
        VorletHelper::StoreSetDouble(play.store(), "Currency", 100.0);  // the continue's price
        play.LoadPicture(kBoard);
        QuietMove(play);
        EXPECT_TRUE(play.store().HasKey(kLevelInProgressKey));
        play.Drag(4, 1, 2, 0);  // the last move
        play.StepUntilSettled();
        play.Step(30);
        ASSERT_TRUE(GameManager::instance->finished) << "out of moves";
        EXPECT_FALSE(play.store().HasKey(kLevelInProgressKey)) << "lost";

        // The fail screen's continue: five more moves, and what is played on them comes back,
        // the continue with it, and no coin is charged or granted again.
        play.Step(120);
        FailPanel* fail = play.engine().scene().FindObjectOfType<FailPanel>(true);
        ASSERT_TRUE(fail && fail->isActiveAndEnabled()) << "the fail screen";
        fail->Continue();
        play.Step();
        ASSERT_TRUE(GameManager::instance->CanMove());
        QuietMove(play);
        ASSERT_TRUE(play.store().HasKey(kLevelInProgressKey));
        const Attempt before = Now(play);
        play.Relaunch(5);
        play.Load();
        play.Step();
        EXPECT_EQ(Now(play), before);
        EXPECT_EQ(GameManager::instance->moveLimit, 7);
        EXPECT_TRUE(GameManager::instance->continuePressed);
        EXPECT_EQ(CurrencyManager::instance->count, 70.0) << "100 and 20, less the continue";

        // The restart icon is a deliberate end: the next load is a new attempt.
        play.engine().scene().FindObjectOfType<IconPanel>(true)->ClickRestart();
        EXPECT_FALSE(play.store().HasKey(kLevelInProgressKey)) << "restarted";
        play.Step();
        EXPECT_EQ(GameManager::instance->moveCount, 0);
        EXPECT_TRUE(OverlayShows(play));
    }
    {
        PlayHarness play(Level());
        play.LoadPicture(kBoard);
        BlastingMove(play);
        EXPECT_FALSE(play.store().HasKey(kLevelInProgressKey)) << "switched off";
    }
}

}  // namespace
}  // namespace cl
