// SPDX-License-Identifier: MIT
// What the upgrades change in play: the board hands over the level's limit plus the extra moves
// and lowers each goal's target, both within their caps, without drawing a random number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GridManager.hpp"
#include "board/ObjectiveUIController.hpp"
#include "board/Quest.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const std::vector<std::string> kBoard = {"RYGB", "BRYG", "GBRY", "####", "#r##"};

struct Played {
    int moveLimit;
    std::string movesLabel;
    std::vector<int> targets;
    std::string board;
};

// A level of 10 moves asking for 10 reds and 3 yellows, played with the given upgrade levels.
Played PlayWith(int countLevel, int attackLevel) {
    PlayHarness::Options options = PlayHarness::Playing(
        PlayHarness::MakeLevel(PlayHarness::DesignFor(kBoard), 10, 4, {{11, 10}, {12, 3}}));
    options.storedInts = {{"Upgrade_Count", countLevel}, {"Upgrade_Attack", attackLevel}};
    PlayHarness play(options);
    play.LoadAndPlay();
    Played result{GameManager::instance->moveLimit,
                  GameManager::instance->moveText->text,
                  {},
                  play.BoardText()};
    for (const auto& quest : play.grid()->quests)
        result.targets.push_back(quest->target);
    return result;
}

TEST(UpgradeEffect, MovesAndGoalTargetsFollowTheLevelsWithinTheirCaps) {
    struct Case {
        int count;
        int attack;
        int moveLimit;
        std::vector<int> targets;
    };
    const Played plain = PlayWith(0, 0);
    for (const Case& c : {Case{0, 0, 10, {10, 3}}, Case{3, 2, 13, {8, 2}}, Case{5, 5, 15, {5, 2}},
                          Case{9, 9, 15, {5, 2}}}) {
        SCOPED_TRACE(testing::Message() << "Count " << c.count << ", Attack " << c.attack);
        const Played played = PlayWith(c.count, c.attack);
        EXPECT_EQ(played.moveLimit, c.moveLimit);
        EXPECT_EQ(played.movesLabel, std::to_string(c.moveLimit));
        EXPECT_EQ(played.targets, c.targets);
        EXPECT_EQ(played.board, plain.board) << "the upgrades draw no random number";
    }
}

// Buying on the start overlay changes the attempt about to be played at once: the MOVES badge
// and the goal counts, through the real buttons.
TEST(UpgradeEffect, APurchaseOnTheStartOverlayShowsOnTheBoardAtOnce) {
    PlayHarness::Options options = PlayHarness::Playing(
        PlayHarness::MakeLevel(PlayHarness::DesignFor(kBoard), 10, 4, {{11, 10}, {12, 3}}));
    options.tapToPlay = false;
    options.storedInts = {{"FirstStartVorlet", 1}, {"Upgrade_Count", 1}};
    PlayHarness play(options);
    VorletHelper::StoreSetDouble(play.store(), "Currency", 1000.0);
    play.Load();
    play.Step();
    GameManager& game = *GameManager::instance;
    ASSERT_EQ(game.moveLimit, 11);
    const auto targets = [&] {
        std::vector<int> t;
        for (const auto& quest : play.grid()->quests) t.push_back(quest->target);
        return t;
    };
    const auto press = [&](const char* name) {
        ASSERT_TRUE(play.engine().scene().Find(name)->GetComponent<Button>()->Press());
        play.Step();
    };

    press("CountUpgrade");
    EXPECT_EQ(game.moveLimit, 12);
    EXPECT_EQ(game.moveText->text, "12");
    press("AttackUpgrade");
    EXPECT_EQ(targets(), (std::vector<int>{9, 2}));
    press("AttackUpgrade");
    EXPECT_EQ(targets(), (std::vector<int>{8, 2})) << "the goal of 3 stops at its floor of 2";
    EXPECT_EQ(play.grid()->quests[0]->questTracker->GetComponent<ObjectiveUIController>()->text->text, "8");

    // The next attempt builds the same figures from the store.
    play.TapToPlay();
    LevelManager::instance->Restart();
    play.Step();
    EXPECT_EQ(GameManager::instance->moveLimit, 12);
    EXPECT_EQ(targets(), (std::vector<int>{8, 2}));
}

}  // namespace
}  // namespace cl
