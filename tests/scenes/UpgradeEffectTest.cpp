// What the upgrades change in play: the board hands over the level's limit plus the extra moves
// and lowers each goal's target, both within their caps, without drawing a random number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GridManager.hpp"
#include "board/Quest.hpp"
#include "flow/GameManager.hpp"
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

}  // namespace
}  // namespace cl
