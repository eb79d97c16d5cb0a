// SPDX-License-Identifier: MIT
// Moves made with injected pointer events, from the drop to the settled board: swaps, colour
// clears, cascades, and the ends of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/Engine.hpp"
#include "platform/Store.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Matches the whole event text, not a part of it, so an event with an extra suffix does not count.
bool HasEvent(PlayHarness& play, const std::string& text) {
    const std::vector<std::string> events = play.analytics().EventTexts();
    return std::find(events.begin(), events.end(), text) != events.end();
}

// Carrying the red at (2, 2) onto the blue at (0, 2) completes a row of five reds, the smallest
// group that blasts. The closed row keeps the picker apart from the board.
const std::vector<std::string> kOneSwapRow = {"RRBRR", "#####", "##r##"};

TEST(Move, SwapPutsTheCarriedBlockInTheTargetCellAndTheTargetIntoThePicker) {
    PlayHarness play(PlayHarness::PictureLevel(kOneSwapRow));
    play.LoadPicture(kOneSwapRow);
    // Both pointers are taken before the drag: the blocks trade cells, so looking them up
    // afterwards would give the other one.
    Block* carried = play.BlockAt(2, 2);
    Block* target = play.BlockAt(0, 2);
    const auto hapticsBefore = play.engine().haptics().playCount();
    play.Drag(2, 2, 0, 2);
    EXPECT_EQ(play.BlockAt(0, 2), carried);
    EXPECT_EQ(play.BlockAt(2, 2), target);
    EXPECT_EQ(carried->transform().position().z, -1.0f) << "lands at its normal depth";
    for (int j = 0; j < 5; ++j)
        EXPECT_FALSE(play.BlockAt(0, j)->effect->activeSelf()) << "the preview goes: " << j;
    // The displaced block gets its new cell at once but travels there over the next frames, so it
    // is checked first well below the cell and then, 12 frames later, at rest in it.
    const float pickerY = GridManager::GetGridPosition(2, 2).y;
    EXPECT_LT(target->transform().position().y, pickerY - 0.5f) << "rises from below";
    play.Step(12);
    EXPECT_FLOAT_EQ(target->transform().position().y, pickerY);
    EXPECT_EQ(GameManager::instance->moveCount, 1);
    EXPECT_EQ(play.engine().audio().PlayCount("pop"), 1);
    EXPECT_GT(play.engine().haptics().playCount(), hapticsBefore);
    ASSERT_TRUE(play.StepUntilSettled());
    // Four reds already in row 0 and the carried one make 5.
    EXPECT_EQ(play.grid()->quests[0]->current, 5);
    EXPECT_EQ(play.BoardText().find('.'), std::string::npos) << "everything refilled";
}

// Calls the grid directly, with no pointer events, to pin down the two-step protocol: slot 1
// stores the carried block, slot 2 stores the target and carries out the drop.
TEST(Move, SetBlockNamesTheCarriedBlockThenTheTargetWhichMakesTheDrop) {
    PlayHarness play(PlayHarness::PictureLevel(kOneSwapRow));
    play.LoadPicture(kOneSwapRow);
    GridManager& grid = *play.grid();
    Block* carried = play.BlockAt(2, 2);
    Block* target = play.BlockAt(0, 2);
    grid.SetBlock(1, carried);
    EXPECT_EQ(grid.firstBlock.Get(), carried);
    grid.SetBlock(2, carried);  // onto itself: no move
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    EXPECT_EQ(play.BlockAt(2, 2), carried);
    // The carried block is not named again, so this also shows that the refused drop left it in
    // the first slot.
    grid.SetBlock(2, target);
    EXPECT_EQ(grid.secondBlock.Get(), target);
    EXPECT_EQ(GameManager::instance->moveCount, 1);
    EXPECT_EQ(play.BlockAt(0, 2), carried);
    EXPECT_EQ(play.BlockAt(2, 2), target);
}

TEST(Move, ADropWhileTheBlockStillRisesIntoThePickerEndsTheRiseOnTheBoard) {
    const std::vector<std::string> picture = {"RB", "GY", "##", ",#"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    // A timer below 0 makes the next frame scan for empty cells. The scan takes the lowest block
    // of column 0, the green at (1, 0), down to the picker cell (3, 0).
    grid.checkDownTimer = -1.0;
    play.Step();  // the refill scan: the green rises into the picker cell, turning, for 0.5 s
    // A large timer keeps the countdown from starting another scan while the green is rising.
    grid.checkDownTimer = 1e9;
    Block* green = play.BlockAt(3, 0);
    Block* target = play.BlockAt(1, 1);
    ASSERT_TRUE(green && target && target->type == BlockType::YELLOW);
    ASSERT_TRUE(play.engine().tweens().IsTweening(&green->transform()));
    // Six frames are about 0.1 s of the 0.5 s rise, so the drop below comes while position and
    // rotation are both still changing.
    play.Step(6);
    grid.SetBlock(1, green);
    grid.SetBlock(2, target);
    ASSERT_EQ(play.BlockAt(1, 1), green);
    // Forty frames outlast the whole rise. If its tween survived the drop, it would by now have
    // pulled the green back to the picker cell.
    play.Step(40);
    // A resting block stands one unit in front of its cell's grid position.
    const glm::vec3 rest = GridManager::GetGridPosition(1, 1) - glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(green->transform().position(), rest), 0.0f, 1e-4f);
    // The identity rotation shows that the unfinished turn is dropped too, and not left at the
    // angle it had reached.
    EXPECT_EQ(green->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Move, TheSwapRecoloursTheDisplacedBlockFromTheLevelsColours) {
    // One colour in play: the blue that rises into the picker cell can only come back red.
    PlayHarness play(PlayHarness::PictureLevel({"RYBYR", "#####", "##r##"}, 4, {{11, 99}}, 20, 1));
    play.LoadPicture({"RYBYR", "#####", "##r##"});
    Block* target = play.BlockAt(0, 2);
    // The row becomes R Y R Y R, which has no group, so nothing blasts and the displaced block
    // stays in the picker cell to be examined.
    play.Drag(2, 2, 0, 2);
    ASSERT_EQ(play.BlockAt(2, 2), target);
    EXPECT_EQ(target->type, BlockType::RED);
}

TEST(Move, RedOntoABombPrimesEveryRedAndBombAndBlastsTheirAreasASecondLater) {
    const std::vector<std::string> picture = {"RoRY", "YRYY", "BYBY", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.Drag(4, 1, 0, 1);
    // The carried red was primed with the rest, then destroyed without exploding.
    EXPECT_EQ(play.BoardText(), "@@@Y\nY@YY\nBYBY\n####\n#.##\n####\n");
    EXPECT_EQ(play.engine().audio().PlayCount("explosion"), 0);
    // The drop sets the refill timer to 1.2 s and one frame has already run off it. Refill must
    // come after the blast at 1.0 s, or new blocks would fall into a board still waiting to
    // explode.
    EXPECT_DOUBLE_EQ(play.grid()->checkDownTimer, 1.2 - PlayHarness::kFrame);
    play.Step(58);  // just short of 1.0 s after the drop
    EXPECT_EQ(play.BlastingText().find('*'), std::string::npos);
    play.Step(3);
    // The primed blocks at (0, 0), (0, 1), (0, 2) and (1, 1) each take the 3 x 3 area around them,
    // cut off at the edges. Together these cover rows 0 and 1 and the first three cells of row 2,
    // so only the yellow at (2, 3) is left.
    EXPECT_EQ(play.BlastingText(), "****\n****\n***Y\n####\n#.##\n####\n");
    play.Step(20);  // 1.3 s after the drop: the picker cell is refilled
    EXPECT_NE(play.BlockAt(4, 1), nullptr);
}

TEST(Move, CarriedBombOntoABlueBlastsTheBlueWithItsArea) {
    const std::vector<std::string> picture = {"RBRY", "YRYR", "RYRY", "####", "#&##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.Drag(4, 1, 0, 1);
    EXPECT_EQ(play.BoardText(), "R@RY\nYRYR\nRYRY\n####\n#.##\n####\n");
    play.Step(62);
    // The target was the only blue, so a single area goes: rows 0 and 1, columns 0 to 2. The
    // picker cell is still empty because the 1.2 s refill timer has not run out.
    EXPECT_EQ(play.BlastingText(), "***Y\n***R\nRYRY\n####\n#.##\n####\n");
}

TEST(Move, RefillMakesANewGroupThatTheNextRunBlasts) {
    // The yellow row blasts; the greens of column 0 close up into a column of five.
    const std::vector<std::string> picture = {"GRBRB", "GBRBR", "YYYYB", "GRBRB",
                                              "GBRBR", "GRBRB", "#####", "####y"};
    PlayHarness play(PlayHarness::PictureLevel(picture, 4, {{12, 99}, {13, 99}}, 20, 2));
    play.LoadPicture(picture);
    play.Drag(7, 4, 2, 4);
    ASSERT_TRUE(play.StepUntilSettled());
    // New blocks may be yellow and blast in later runs, so 5 is only a lower bound here. Green is
    // not among the two colours in play, so its count below is exact.
    EXPECT_GE(play.grid()->quests[0]->current, 5);
    EXPECT_EQ(play.grid()->quests[1]->current, 5);
}

TEST(Move, LastMoveThatMeetsTheLastGoalWins) {
    PlayHarness play(PlayHarness::PictureLevel(kOneSwapRow, 4, {{11, 5}}, 1));
    play.LoadPicture(kOneSwapRow);
    play.Drag(2, 2, 0, 2);
    // The only move is spent at the drop, before its blast has credited the goal. Running out of
    // moves must not end the level while the board is still moving.
    EXPECT_FALSE(GameManager::instance->CanMove());
    ASSERT_TRUE(play.StepUntilSettled());
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_TRUE(HasEvent(play, "custom LevelSuccess:Level_4"));
    EXPECT_FALSE(HasEvent(play, "custom LevelFail:Level_4"));
    // A win stores the number of the next level, 4 + 1.
    EXPECT_EQ(play.store().GetInt("Level_ID"), 5);
}

TEST(Move, LossComesWhenTheLastParticleInFlightIsRemoved) {
    PlayHarness play(PlayHarness::PictureLevel(kOneSwapRow, 4, {{11, 99}}, 1));
    play.LoadPicture(kOneSwapRow);
    play.Drag(2, 2, 0, 2);
    play.Step(10);  // the blast has sent its particles
    GridManager& grid = *play.grid();
    // One particle flies for each of the five reds. The goal of 99 stays out of reach, so the
    // level can only be lost.
    ASSERT_EQ(grid.activeQPCount, 5);
    while (grid.activeQPCount > 0) {
        // Checked before each step: the level must stay open while a particle is in flight, and be
        // finished in the very frame that removes the last one.
        EXPECT_FALSE(GameManager::instance->finished);
        play.Step();
    }
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_TRUE(HasEvent(play, "custom LevelFail:Level_4"));
    // A loss keeps the same level stored. The default of -1 tells a missing value from a stored
    // one.
    EXPECT_EQ(play.store().GetInt("Level_ID", -1), 4);
}

TEST(Move, LossWhenTheLastMoveBlastsNothing) {
    const std::vector<std::string> picture = {"RGBYR", "#####", "##y##"};
    PlayHarness play(PlayHarness::PictureLevel(picture, 4, {{11, 99}}, 1));
    play.LoadPicture(picture);
    // Row 0 becomes R G Y Y R. With no group there are no particles to wait for, so the loss
    // follows within a few frames.
    play.Drag(2, 2, 0, 2);
    play.Step(7);
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_TRUE(HasEvent(play, "custom LevelFail:Level_4"));
}

TEST(Move, LevelWithoutGoalsIsWonInItsFirstFrame) {
    PlayHarness play(PlayHarness::PictureLevel(kOneSwapRow, 4, {}));
    play.Load();
    // With an empty goal list there is nothing left to meet, so one frame is enough. The event
    // ends in 0 because no move was made.
    play.Step();
    EXPECT_TRUE(GameManager::instance->finished);
    EXPECT_TRUE(HasEvent(play, "custom Complete_MoveUsage:Level_4:0"));
}

TEST(Move, ABoardThatCannotBeBuiltIsNeitherWonNorLost) {
    // The x is not a cell number, so the design gives no board. The goal list is empty as in the
    // test above, but here it must not count as a win.
    PlayHarness play(PlayHarness::Playing(PlayHarness::MakeLevel("{{1, x}}", 20, 4, {})));
    play.Load();
    play.Step(30);
    EXPECT_FALSE(play.grid()->boardReady());
    EXPECT_FALSE(GameManager::instance->finished);
}

}  // namespace
}  // namespace cl
