// SPDX-License-Identifier: MIT
// The blast animation and the shake hold against what else happens to a block meanwhile, and
// level data that does not fit the rules degrades instead of failing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/Tutorial.hpp"
#include "flow/GameManager.hpp"
#include "levels/DesignText.hpp"
#include "levels/TutorialScript.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Scene.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

int CountNamed(PlayHarness& play, const std::string& name) {
    int n = 0;
    for (const auto& object : play.engine().scene().objects())
        if (object->name == name && !object->isMarkedForRemoval()) ++n;
    return n;
}

TEST(BlockFaults, BlockListedAgainWhileSwellingIsDestroyedAndCountedOnce) {
    const std::vector<std::string> picture = {"RRRRR", "YBYBY"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    grid.checkDownTimer = 1e9;
    play.Step(4);
    play.BlastNow();  // the five are still there, swelling, and blast again
    grid.checkDownTimer = 1e9;
    EXPECT_EQ(play.BlastingText(), "*****\nYBYBY\n#####\n");
    play.Step(7);  // 0.2 s after the first blast
    EXPECT_EQ(play.BoardText(), ".....\nYBYBY\n#####\n");
    EXPECT_EQ(CountNamed(play, "Burst"), 5);
    play.Step(60);
    EXPECT_EQ(grid.quests[0]->current, 5);
}

TEST(BlockFaults, HighlightOfASwellingBlockDoesNotStopItsDestruction) {
    const std::vector<std::string> picture = {"RRRRR", "YYBYY", "#####", "##r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.engine().input().Press(play.ScreenPointOfCell(3, 2));
    play.Step();
    play.BlastNow();
    grid.checkDownTimer = 1e9;
    // Over the blue: with the red it would join the swelling reds, which light up.
    play.engine().input().Move(play.ScreenPointOfCell(1, 2));
    play.Step(7);  // the next target search
    ASSERT_TRUE(play.BlockAt(0, 2)->effect->activeSelf());
    play.Step(5);  // 0.2 s after the blast
    EXPECT_EQ(play.BoardText().substr(0, 5), ".....");
}

TEST(BlockFaults, KillingACarriedBlocksTweensDoesNotStopItsDestruction) {
    // The carried picker block lies in the primed bomb's area; the release kills its tweens.
    const std::vector<std::string> picture = {"B@R##", "#r###"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    grid.checkDownTimer = 1e9;
    play.PressAndHover(1, 1, 1, 4);
    Block* carried = play.BlockAt(1, 1);
    play.BlastNow();
    grid.checkDownTimer = 1e9;
    ASSERT_TRUE(carried->blasting());
    play.ReleaseHere();  // out of reach: its tweens are killed and it heads home
    play.Step(12);
    EXPECT_EQ(play.BlockAt(1, 1), nullptr);
}

TEST(BlockFaults, DropOntoASwellingBlockSwapsAndItStillVanishesFromThePicker) {
    const std::vector<std::string> picture = {"RRRRR", "YBYBY", "#####", "##b##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(3, 2, 0, 2);
    const Ref<Block> swelling(play.BlockAt(0, 2));
    play.grid()->checkDownTimer = 1e9;
    play.BlastNow();
    play.ReleaseHere();
    EXPECT_EQ(play.BlockAt(3, 2), swelling.Get());
    EXPECT_EQ(GameManager::instance->moveCount, 1);
    play.Step(11);
    EXPECT_FALSE(swelling) << "gone 0.2 s after its blast, from the picker cell";
    ASSERT_TRUE(play.StepUntilSettled());
    EXPECT_NE(play.BlockAt(3, 2), nullptr);
}

TEST(BlockFaults, ShakeCutShortStillEndsAndCanShakeAgain) {
    const std::vector<std::string> picture = {"#R##", "RBR#", "#R##", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    Block* pressed = play.BlockAt(0, 1);
    auto& movement = *pressed->gameObject().GetComponent<BlockMovement>();
    const glm::vec3 home = pressed->transform().position();
    play.engine().input().Press(play.ScreenPointOfCell(0, 1));
    play.Step();
    play.engine().input().Release(play.ScreenPointOfCell(0, 1));
    play.Step();
    ASSERT_TRUE(movement.shaking);
    // Hovering the blue lights up the cross, which completes the shake at once.
    play.PressAndHover(4, 1, 1, 1);
    ASSERT_TRUE(pressed->effect->activeSelf());
    play.engine().input().Move(play.ScreenPointOfCell(4, 3));
    play.Step(2);
    play.ReleaseHere();
    play.Step(10);
    EXPECT_FALSE(movement.shaking);
    EXPECT_EQ(pressed->transform().position(), home);
    const std::size_t before = play.engine().haptics().playCount();
    movement.Shake();
    EXPECT_TRUE(movement.shaking);
    EXPECT_EQ(play.engine().haptics().playCount(), before + 1);
}

TEST(BlockFaults, ColourCountsOutsideTheListDrawFromTheColoursThereAre) {
    struct Case {
        int typeCount;
        int highest;  // the largest kind value a block may get
    };
    for (const Case& c : {Case{12, 7}, Case{0, 0}, Case{1, 0}, Case{-3, 0}}) {
        const std::vector<std::string> picture(6, std::string(8, 'R'));
        PlayHarness play(PlayHarness::PictureLevel(picture, 4, {{11, 99}}, 20, c.typeCount));
        play.Load();
        play.Step();
        int highest = 0;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 8; ++j)
                highest = std::max(highest, static_cast<int>(play.BlockAt(i, j)->type));
        EXPECT_EQ(highest, c.highest) << "typeCount " << c.typeCount;
    }
}

TEST(BlockFaults, AGivenKindStillTakesItsDrawSoTheGameStreamStaysInStep) {
    // The tutorial scripts give kinds; the boards after them depend on each Init drawing once.
    PlayHarness play(PlayHarness::PictureLevel({"RYB"}));
    play.LoadPicture({"RYB"});
    RandomSource untouched = play.engine().random();
    play.BlockAt(0, 1)->Init(BlockType::GREEN);
    EXPECT_EQ(play.BlockAt(0, 1)->type, BlockType::GREEN);
    untouched.Range(0, play.grid()->GetTypeCountOfLevel());  // the draw Init makes
    EXPECT_EQ(play.engine().random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

TEST(BlockFaults, TutorialOnAShrunkLevelZeroColoursWhatItHasAndSkipsTheRest) {
    // Three columns and no picker at (2, 2): the script's other cells and the hand are skipped.
    PlayHarness::Options options;
    options.levels = {PlayHarness::MakeLevel("{{1, 1, 1}, {0, 0, 0}, {0, 2, 0}}", 5, 4, {{11, 5}})};
    PlayHarness play(std::move(options));
    play.Load();
    play.Step();
    EXPECT_EQ(play.BoardText().substr(0, 4), "RRY\n");
    EXPECT_FALSE(play.grid()->handPng->activeSelf());
}

TEST(BlockFaults, TheLevelCheckListsTheTutorialCellsAShrunkLevelLacks) {
    struct Case {
        int level;
        const char* design;
        std::vector<std::pair<int, int>> missing;
    };
    const Case cases[] = {
        // Three columns: the script's (0, 3) and (0, 4) are outside.
        {0, "{{1, 1, 1}, {1, 1, 1}, {1, 1, 2}}", {{0, 3}, {0, 4}}},
        // Three rows listed and the closed one below: the pickers' row 4 is outside.
        {1, "{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}", {{4, 1}, {4, 3}}},
        // A closed cell where the hint's drag starts.
        {0, "{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}}", {{2, 2}}},
        {4, "{{1}}", {}},
    };
    for (const Case& c : cases) {
        const ReadArrayResult read = ReadArray(c.design);
        ASSERT_TRUE(read) << c.design;
        EXPECT_EQ(TutorialCellsWithoutBlock(*read.grid, c.level), c.missing) << c.design;
    }
}

}  // namespace
}  // namespace cl
