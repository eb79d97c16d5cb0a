// SPDX-License-Identifier: MIT
// The shipped tutorial levels and the road of whole level attempts through the real play scene:
// a first start won by the hinted move, a loss and its replay, and replays of one seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Store.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Drives levels through PlayHarness, which loads the scene, performs drags given as source row and
// column then target row and column, and steps until the board settles. Outcomes are read back
// from the board text or hash, the analytics events, the store and the manager singletons. Order
// matters: a win is checked after settling, and a step follows Restart before the new attempt is
// read. Clearing the analytics in between keeps one attempt's events apart from the next.
TEST(TutorialPlay, FirstStartOfLevelZeroIsWonByTheMoveTheHandShows) {
    PlayHarness play;
    play.LoadAndPlay();
    EXPECT_EQ(play.BoardText(), "RRYRR\n#####\n##r##\n#####\n");
    GameObject& hand = *play.grid()->handPng;
    EXPECT_TRUE(hand.activeSelf());
    const glm::vec2 from = play.ScreenPointOfCell(2, 2);
    EXPECT_NEAR(glm::distance(glm::vec2(hand.transform().position()), from), 0.0f, 40.0f);

    // The lone r at row 2, column 2 goes to row 0, column 2, the Y between the two pairs of R. The
    // drag itself does not decide the win: finished stays false until the board has settled.
    play.Drag(2, 2, 0, 2);
    EXPECT_FALSE(GameManager::instance->finished);
    EXPECT_FALSE(hand.activeSelf()) << "the move made, the hand stops pointing at once";
    ASSERT_TRUE(play.StepUntilSettled());
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_FALSE(hand.activeSelf());
    std::vector<std::string> events = play.analytics().EventTexts();
    ASSERT_EQ(events.size(), 8u);
    // rfind with position 0 can match at index 0 alone, so this is a starts-with test. The elapsed
    // time may vary between runs, so its event is checked by prefix and then erased, which lets
    // the other seven be compared exactly and in order.
    EXPECT_EQ(events[6].rfind("custom Complete_ElapsedTime:Level_0:", 0), 0u);
    events.erase(events.begin() + 6);
    EXPECT_EQ(
        events,
        (std::vector<std::string>{
            "game_started LevelID_0", "custom LevelStart:Level_0", "custom LevelSuccess:Level_0",
            "game_finished true 1 LevelID_0", "custom Complete_Currency:Level_0:40",
            "custom Complete_MoveCount:Level_0:1", "custom Complete_MoveUsage:Level_0:20"}));
    EXPECT_EQ(play.store().GetInt("Level_ID"), 1);
    EXPECT_EQ(play.store().GetInt("FirstStartVorlet"), 1);

    // The next attempt is the next level.
    play.analytics().Clear();
    LevelManager::instance->Restart();
    play.Step();
    EXPECT_EQ(play.analytics().EventTexts(),
              (std::vector<std::string>{"game_started LevelID_1", "custom LevelStart:Level_1"}));
    EXPECT_EQ(play.grid()->levelID, 1);
}

TEST(TutorialPlay, ScriptedColoursOfLevelsOneToThree) {
    struct Case {
        int level;
        std::vector<std::string> rows;  // the rows the script colours, '?' left as built
    };
    const Case cases[] = {
        {1, {"YYGBG", "YYRGR", "BBGRR", "#####", "#y#r#"}},
        {2, {"BBBBY", "GGGGB", "XXXXX", "?????", "?????", "#####", "g#g#b"}},
        {3, {"?????", "YXXXY", "YYGYY", "YXXXY", "?????", "#####", "#y#y#"}},
    };
    // Several seeds: under one, a misplaced script cell can leave a block that happens to have
    // the scripted colour anyway.
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            PlayHarness::Options options;
            options.levelNumber = c.level;
            options.seed = seed;
            PlayHarness play(std::move(options));
            play.Load();
            play.Step();
            const std::string board = play.BoardText();
            std::string expected;
            for (const std::string& row : c.rows)
                expected += row + "\n";
            // Boards may have more rows than a case lists; the extra ones go unchecked. A shorter
            // board stops the test here, since board[k] below would read past its end.
            ASSERT_GE(board.size(), expected.size());
            // Both texts have a newline after each row, so with five columns k is row * 6 +
            // column: in level 1, k = 25 is row 4, column 1, the y of #y#r#.
            for (std::size_t k = 0; k < expected.size(); ++k) {
                if (expected[k] == '?') continue;
                EXPECT_EQ(board[k], expected[k]) << "level " << c.level << " at " << k << ", seed "
                                                 << seed;
            }
            EXPECT_FALSE(play.grid()->handPng->activeSelf());
        }
    }
}

TEST(TutorialPlay, LossAndItsReplayReportTheSameLevelAgain) {
    const std::vector<std::string> picture = {"RGBYR", "#####", "##y##"};
    // A goal of 99 is out of reach with a single move, so the one drag below ends the attempt as a
    // loss.
    PlayHarness play(PlayHarness::PictureLevel(picture, 4, {{11, 99}}, 1));
    play.LoadPicture(picture);
    play.Drag(2, 2, 0, 2);
    play.Step(10);
    ASSERT_TRUE(GameManager::instance->finished);
    EXPECT_EQ(
        play.analytics().EventTexts(),
        (std::vector<std::string>{"game_started LevelID_4", "custom LevelStart:Level_4",
                                  "game_finished false 1 LevelID_4", "custom LevelFail:Level_4"}));
    play.analytics().Clear();
    LevelManager::instance->Restart();
    play.Step();
    // A replay after a loss sends LevelRestart alone, without the game_started and LevelStart pair
    // that a new level sends, and the stored level stays at 4.
    EXPECT_EQ(play.analytics().EventTexts(),
              (std::vector<std::string>{"custom LevelRestart:Level_4"}));
    EXPECT_EQ(play.store().GetInt("Level_ID"), 4);
    EXPECT_FALSE(GameManager::instance->finished);
}

// The board after each of a fixed list of drags on the shipped level 3.
std::vector<std::uint64_t> PlayMoves(std::uint32_t seed, int* moves = nullptr) {
    PlayHarness::Options options;
    options.seed = seed;
    options.levelNumber = 3;
    PlayHarness play(std::move(options));
    play.LoadAndPlay();
    // The starting board goes in first, so eight drags give nine hashes.
    std::vector<std::uint64_t> hashes = {play.BoardHash()};
    const int drags[][4] = {{6, 1, 2, 2}, {6, 3, 0, 0}, {6, 1, 4, 4}, {6, 3, 0, 2},
                            {6, 1, 2, 1}, {6, 3, 4, 0}, {6, 1, 0, 4}, {6, 3, 2, 3}};
    for (const auto& d : drags) {
        play.Drag(d[0], d[1], d[2], d[3]);
        play.StepUntilSettled();
        hashes.push_back(play.BoardHash());
    }
    if (moves) *moves = GameManager::instance->moveCount;
    return hashes;
}

TEST(TutorialPlay, SameSeedAndMovesGiveTheSameBoardAfterEveryMove) {
    int moves = 0;
    const std::vector<std::uint64_t> first = PlayMoves(11, &moves);
    // Without this floor the test could pass on drags that all did nothing, as an untouched board
    // repeats trivially.
    EXPECT_GE(moves, 3) << "the list makes real moves";
    EXPECT_EQ(PlayMoves(11), first);
    // Another seed must differ, or the equality above might come from a hash that ignores the
    // board.
    EXPECT_NE(PlayMoves(12), first);
}

}  // namespace
}  // namespace cl
