// SPDX-License-Identifier: MIT
// The tutorial hand's help during play: after 6 s idle on a settled board it shows the move the
// move search would play, without drawing a random number, and goes at the next press; the
// first bomb on the board gets its drop shown once per player; level 0's own hand is left alone.
#include <gtest/gtest.h>

#include "board/Block.hpp"
#include "board/BoardHints.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"
#include "board/ObjectivePanel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const std::vector<std::string> kBoard = {"RRYRR", "BGBGB", "GBGBG", "##r##"};

BoardHints& Hints(PlayHarness& play) {
    return *play.engine().scene().FindObjectOfType<BoardHints>();
}
GameObject& Hand(PlayHarness& play) {
    return *play.grid()->handPng;
}

TEST(BoardHints, AfterSixIdleSecondsTheHandShowsTheSearchedMoveAndGoesAtThePress) {
    PlayHarness::Options options = PlayHarness::PictureLevel(kBoard);
    options.storedInts = {{BoardHints::kBombHintKey, 1}};
    // The game's next draw on a settled board that nobody waited on, for comparison below.
    int nextDraw = 0;
    {
        PlayHarness quiet(options);
        quiet.LoadPicture(kBoard);
        ASSERT_TRUE(quiet.StepUntilSettled());
        nextDraw = quiet.engine().random().Range(0, 1000000);
    }
    PlayHarness play(options);
    play.LoadPicture(kBoard);
    ASSERT_TRUE(play.StepUntilSettled());
    const std::optional<BoardMove> best = ChooseMove(*play.grid());
    ASSERT_TRUE(best);

    play.Step(5 * 60);
    EXPECT_FALSE(Hand(play).activeSelf()) << "not before 6 s";
    play.Step(62);
    ASSERT_TRUE(Hand(play).activeSelf());
    EXPECT_EQ(Hints(play).showing(), BoardHints::Showing::Move);
    const glm::vec2 from = ScreenPointOf(play.engine(), *best->carried);
    const glm::vec2 at = glm::vec2(Hand(play).transform().position());
    EXPECT_LT(glm::distance(at, from), 200.0f) << "the glide starts at the picker block";

    // The hint drew nothing from the game's source.
    EXPECT_EQ(play.engine().random().Range(0, 1000000), nextDraw);

    play.engine().input().Press(glm::vec2(20.0f, 20.0f));
    play.Step();
    play.engine().input().Release(glm::vec2(20.0f, 20.0f));
    play.Step();
    EXPECT_FALSE(Hand(play).activeSelf()) << "the press takes it away";
    EXPECT_EQ(Hints(play).showing(), BoardHints::Showing::Nothing);
}

TEST(BoardHints, LevelZerosTutorialHandIsLeftAlone) {
    PlayHarness::Options options;
    options.levelNumber = 0;
    PlayHarness play(options);
    play.LoadAndPlay();
    play.Step(8 * 60);
    EXPECT_EQ(Hints(play).showing(), BoardHints::Showing::Nothing);
    EXPECT_TRUE(Hand(play).activeSelf()) << "the tutorial's own hand";
}

TEST(BoardHints, TheFirstBombOnTheBoardGetsItsDropShownOncePerPlayer) {
    const std::vector<std::string> board = {"RYGBR", "BYoGB", "GBYRG", "##r##"};
    PlayHarness play(PlayHarness::PictureLevel(board));
    play.LoadPicture(board);
    ASSERT_TRUE(play.StepUntilSettled());
    play.Step();
    ASSERT_EQ(Hints(play).showing(), BoardHints::Showing::Bomb);
    const glm::vec2 at = glm::vec2(Hand(play).transform().position());
    EXPECT_LT(glm::distance(at, ScreenPointOf(play.engine(), *play.BlockAt(3, 2))), 200.0f);
    EXPECT_EQ(play.store().GetInt(BoardHints::kBombHintKey), 1);

    // A new attempt with a bomb again shows no bomb hint.
    play.engine().LoadScene(0);
    play.LoadPicture(board);
    ASSERT_TRUE(play.StepUntilSettled());
    play.Step(60);
    EXPECT_EQ(Hints(play).showing(), BoardHints::Showing::Nothing);
}

TEST(BoardHints, LevelThreeSaysHowToUseABomb) {
    EXPECT_STREQ(ObjectivePanel::HintFor(3), "\n\n<color=green>8 or more</color> match\nspawn the bomb!");
    EXPECT_STREQ(ObjectivePanel::SecondLineFor(3), "Drop a block on a bomb to clear its colour!");
    EXPECT_EQ(ObjectivePanel::SecondLineFor(2), nullptr);
    PlayHarness::Options options;
    options.levelNumber = 3;
    PlayHarness play(options);
    play.LoadAndPlay();
    const ObjectivePanel& panel = *play.engine().scene().FindObjectOfType<ObjectivePanel>();
    ASSERT_TRUE(panel.secondLine);
    EXPECT_TRUE(panel.secondLine->gameObject().activeInHierarchy());
    EXPECT_EQ(panel.secondLine->text, "Drop a block on a bomb to clear its colour!");
}

}  // namespace
}  // namespace cl
