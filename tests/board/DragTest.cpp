// SPDX-License-Identifier: MIT
// The drag through injected pointer events: what can be picked up, the preview while carrying,
// and what a release does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// An empty reference counts as inactive, so a false result does not prove that the object exists.
// It reads the object's own switch, not that of its parents.
bool Active(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

// The count runs on from the start of the engine, so tests take it beforehand and compare the
// difference. A shake adds one.
std::size_t Haptics(PlayHarness& play) {
    return play.engine().haptics().playCount();
}

// A cross of four reds round a blue, and a red picker below.
const std::vector<std::string> kCross = {"#R##", "RBR#", "#R##", "####", "#r##"};

TEST(Drag, HoveringATargetHighlightsTheGroupTheDropWouldMake) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    play.PressAndHover(4, 1, 1, 1);
    // The target comes first: the drop would turn it red, and with the four reds around it that
    // makes five, the smallest group.
    const int cross[5][2] = {{1, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (const auto& cell : cross) {
        EXPECT_TRUE(Active(play.BlockAt(cell[0], cell[1])->effect));
        EXPECT_EQ(play.BlockAt(cell[0], cell[1])->transform().localScale, glm::vec3(1.1f));
    }
    // Away from every target the highlight goes.
    play.engine().input().Move(play.ScreenPointOfCell(4, 3));
    // Eight frames are 0.13 s, longer than the 0.1 s between two searches, so at least one search
    // has run with the pointer away from the blue.
    play.Step(8);
    for (const auto& cell : cross)
        EXPECT_FALSE(Active(play.BlockAt(cell[0], cell[1])->effect));
    play.Step(6);  // the shrink back takes 0.1 s
    for (const auto& cell : cross)
        EXPECT_EQ(play.BlockAt(cell[0], cell[1])->transform().localScale, glm::vec3(1.0f));
}

TEST(Drag, AnotherTargetTakesTheHighlightFromTheFirstGroup) {
    // Two separate groups in the making, each of four reds and a blue. The closed column 5 keeps
    // them from joining, and the picker sits below it, midway between the two targets.
    const std::vector<std::string> picture = {"RRRRB#BRRRR", "###########", "#####r#####"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(2, 5, 0, 4);
    EXPECT_TRUE(Active(play.BlockAt(0, 0)->effect));
    EXPECT_FALSE(Active(play.BlockAt(0, 10)->effect));
    play.HoverOver(0, 6);
    // Cells 0 and 10 are the far ends of the two groups, 4 and 6 the targets, so the change is
    // checked across the whole of each group.
    EXPECT_FALSE(Active(play.BlockAt(0, 0)->effect));
    EXPECT_FALSE(Active(play.BlockAt(0, 4)->effect));
    EXPECT_TRUE(Active(play.BlockAt(0, 10)->effect));
    EXPECT_TRUE(Active(play.BlockAt(0, 6)->effect));
}

TEST(Drag, ARefusedDropClearsThePreviewOfATargetStillWithinReach) {
    // Between the brick and the blue, nearer the brick: the preview is the blue's group, but the
    // drop goes to the nearest block, the brick, and is refused.
    const std::vector<std::string> picture = {"RRRRBX", "######", "#####r"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    const glm::vec2 brick = play.ScreenPointOfCell(0, 5);
    const glm::vec2 blue = play.ScreenPointOfCell(0, 4);
    play.engine().input().Press(play.ScreenPointOfCell(2, 5));
    play.Step();
    // With 1.11 between columns this point is 0.44 from the brick and 0.67 from the blue. Both are
    // under the 0.75 within which a lifted block reaches, so the blue can be previewed although
    // the brick is nearer.
    play.engine().input().Move(brick + (blue - brick) * 0.4f);
    play.Step(10);
    ASSERT_TRUE(Active(play.BlockAt(0, 0)->effect));
    play.engine().input().Release(brick + (blue - brick) * 0.4f);
    // A single frame, too short to wait for another search: the release has to clear the preview.
    play.Step();
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    for (int j = 0; j < 5; ++j)
        EXPECT_FALSE(Active(play.BlockAt(0, j)->effect)) << j;
}

TEST(Drag, FourIsNoGroupSoNothingIsHighlighted) {
    // The yellow takes the place of the cross's fourth red, so the drop would join three reds and
    // itself: four, one short of a group.
    const std::vector<std::string> picture = {"#R##", "RBY#", "#R##", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->effect));
    EXPECT_FALSE(Active(play.BlockAt(0, 1)->effect));
}

TEST(Drag, EightOrMoreShowTheBombPictureOnTheCarriedColourOnly) {
    // Eight reds ring the blue, so the drop would make nine.
    const std::vector<std::string> picture = {"RRR#", "RBR#", "RRR#", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_TRUE(Active(play.BlockAt(0, 0)->bombImgObject));
    EXPECT_TRUE(Active(play.BlockAt(2, 2)->bombImgObject));
    // The target lights up as part of the group but gets no bomb picture, since it is still blue
    // while the block is only hovering.
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->bombImgObject));
    EXPECT_TRUE(Active(play.BlockAt(1, 1)->effect));
    // A refused drop (onto a red, the carried colour) clears the preview; the next hover shows
    // it again.
    Block* carried = play.BlockAt(4, 1);
    play.HoverOver(0, 0);
    play.ReleaseHere();
    EXPECT_EQ(GameManager::instance->moveCount, 0) << "the drop was refused";
    // The earlier target must not have changed either: hovering over it left nothing behind on the
    // board.
    EXPECT_EQ(play.BlockAt(1, 1)->type, BlockType::BLUE);
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{1, 0}})
        EXPECT_FALSE(Active(play.BlockAt(i, j)->bombImgObject)) << i << ", " << j;
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->effect));
    // The block needs time to glide home, because the next press looks for it at its picker cell.
    play.Step(20);
    ASSERT_EQ(play.BlockAt(4, 1), carried) << "back in its picker cell";
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_TRUE(Active(play.BlockAt(1, 1)->effect));
    EXPECT_TRUE(Active(play.BlockAt(0, 0)->bombImgObject));
}

TEST(Drag, TheBombPictureComesWithAGroupOfEightNotSeven) {
    struct Case {
        std::vector<std::string> picture;  // reds round the blue target, the carried red below
        bool bomb;
    };
    // The first picture has seven reds, eight with the dropped one; the second has six, which
    // makes seven. Cells (0, 0) and (2, 0) are red in both, so the same two can be checked.
    for (const Case& c : {Case{{"RRR#", "RBR#", "RR##", "####", "#r##"}, true},
                          Case{{"RRR#", "RBR#", "R###", "####", "#r##"}, false}}) {
        PlayHarness play(PlayHarness::PictureLevel(c.picture));
        play.LoadPicture(c.picture);
        play.PressAndHover(4, 1, 1, 1);
        // Both cases are groups, so the highlight must show either way; just the bomb picture
        // depends on the count.
        EXPECT_TRUE(Active(play.BlockAt(0, 0)->effect)) << c.bomb;
        EXPECT_EQ(Active(play.BlockAt(0, 0)->bombImgObject), c.bomb);
        EXPECT_EQ(Active(play.BlockAt(2, 0)->bombImgObject), c.bomb);
    }
}

TEST(Drag, ThePreviewIsSearchedAtMostEveryTenthOfASecond) {
    // Two blues to hover over; the search that found the first holds for 0.1 s.
    const std::vector<std::string> picture = {"BRB", "###", "#r#"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(2, 1, 0, 0);
    const auto& carried = *play.BlockAt(2, 1)->gameObject().GetComponent<BlockMovement>();
    // The target is remembered even where the drop would make no group: here it would join just
    // two reds.
    ASSERT_EQ(carried.lastNearest.Get(), play.BlockAt(0, 0));
    // Step to a frame that searched (the timer was just set to 0.1 and counted down once), then
    // jump to the second blue.
    const float justSearched = 0.1f - PlayHarness::kFrame;
    // A frame that searched leaves the timer at 0.1 - 1/60, about 0.083. The tolerance is far
    // smaller than a frame, so other points of the countdown do not match, and ten steps cover
    // more than one full round of it.
    for (int k = 0; k < 10 && std::abs(carried.dragCheckTimer - justSearched) > 1e-4f; ++k)
        play.Step();
    // The loop also ends when its ten steps run out, so this makes sure that it stopped on a frame
    // that searched.
    ASSERT_NEAR(carried.dragCheckTimer, justSearched, 1e-4f);
    play.engine().input().Move(play.ScreenPointOfCell(0, 2));
    int frames = 0;
    // The limit of 30 ends the loop if the second blue is never found, and the test then fails on
    // the frame count instead of hanging.
    while (carried.lastNearest.Get() != play.BlockAt(0, 2) && frames < 30) {
        play.Step();
        ++frames;
    }
    // The 0.083 s left on the timer last five frames of 1/60 s. The upper bound of seven allows
    // for rounding and for the search coming a frame after the timer has run out.
    EXPECT_GE(frames, 5) << "searched again within 0.1 s of the last search";
    EXPECT_LE(frames, 7);
}

TEST(Drag, BricksTheCarriedColourAndPickersAreNeitherPreviewedNorTaken) {
    const std::vector<std::string> picture = {"XRB", "###", "ry#"};
    struct Case {
        int i, j;
        const char* what;
    };
    for (const Case& c : {Case{0, 0, "a brick"}, Case{0, 1, "the carried colour"},
                          Case{2, 1, "another picker block"}}) {
        // A new game for each case, so that the move count, the haptics and any shake start
        // afresh.
        PlayHarness play(PlayHarness::PictureLevel(picture));
        play.LoadPicture(picture);
        Block* carried = play.BlockAt(2, 0);
        const glm::vec3 home = carried->transform().position();
        const std::size_t before = Haptics(play);
        // Each is the only block within reach: the preview targets nothing.
        play.PressAndHover(2, 0, c.i, c.j);
        const auto& movement = *carried->gameObject().GetComponent<BlockMovement>();
        EXPECT_EQ(movement.lastNearest.Get(), nullptr) << c.what;
        EXPECT_FALSE(Active(play.BlockAt(c.i, c.j)->effect)) << c.what;
        play.ReleaseHere();
        EXPECT_EQ(GameManager::instance->moveCount, 0) << c.what;
        // The refusal is shown on the block that was dropped on, be it a brick, a block of the
        // same colour or a picker block, and it costs no move.
        EXPECT_TRUE(play.BlockAt(c.i, c.j)->gameObject().GetComponent<BlockMovement>()->shaking)
            << c.what;
        // Counted from before the press, so exactly one means that neither picking the block up
        // nor its way home plays a haptic of its own.
        EXPECT_EQ(Haptics(play), before + 1) << c.what;
        // The size is back as soon as the block is let go, while the way home takes some of the 14
        // frames that follow.
        EXPECT_EQ(carried->transform().localScale, glm::vec3(1.0f)) << c.what;
        play.Step(14);
        EXPECT_EQ(carried->transform().position(), home) << c.what;
        EXPECT_EQ(play.BlockAt(2, 0), carried) << c.what;
    }
}

TEST(Drag, ReleaseOutOfReachReturnsTheBlockAndShakesNothing) {
    // The release at (1, 4) is two columns and a row away from the nearest block, the red at (0,
    // 2), so there is nothing to refuse the drop and nothing to shake.
    const std::vector<std::string> picture = {"RBR##", "#####", "#####", "r####"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    Block* carried = play.BlockAt(3, 0);
    const glm::vec3 home = carried->transform().position();
    const std::size_t before = Haptics(play);
    play.Drag(3, 0, 1, 4);
    EXPECT_EQ(Haptics(play), before);
    EXPECT_EQ(carried->transform().localScale, glm::vec3(1.0f));
    play.Step(14);
    EXPECT_EQ(carried->transform().position(), home);
    EXPECT_EQ(GameManager::instance->moveCount, 0);
}

TEST(Drag, ALetGoOutOfReachRightAfterAPreviewClearsIt) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    play.PressAndHover(4, 1, 1, 1);
    // Without a preview to begin with, the checks after the release would pass for nothing.
    ASSERT_TRUE(Active(play.BlockAt(0, 1)->effect));
    // Out of reach and let go within one frame: no search runs in between.
    play.engine().input().Move(play.ScreenPointOfCell(4, 3));
    play.Step();
    play.engine().input().Release(play.ScreenPointOfCell(4, 3));
    play.Step();
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    // One red and the target stand for the whole group; with no search in between, the release
    // alone can have cleared them.
    EXPECT_FALSE(Active(play.BlockAt(0, 1)->effect));
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->effect));
}

TEST(Drag, AReleaseWhileThePressStillGrowsTheBlockLeavesItAtItsSize) {
    struct Case {
        std::vector<std::string> picture;
        int pi, pj;  // the picker
        int ti, tj;  // where the pointer lets go: out of reach, or onto a brick
    };
    // The two ways a block is sent home: let go out of reach, and refused by a brick. Both have to
    // end the growth that the press began.
    for (const Case& c : {Case{{"RBR##", "#####", "#####", "r####"}, 3, 0, 1, 4},
                          Case{{"XRB", "###", "ry#"}, 2, 0, 0, 0}}) {
        PlayHarness play(PlayHarness::PictureLevel(c.picture));
        play.LoadPicture(c.picture);
        Block* carried = play.BlockAt(c.pi, c.pj);
        play.engine().input().Press(play.ScreenPointOfCell(c.pi, c.pj));
        // One frame each for the press and the move, so the release comes while the block is still
        // on its way to 1.25. If that growth ran on, the block would end up too large at home.
        play.Step();
        play.engine().input().Move(play.ScreenPointOfCell(c.ti, c.tj));
        play.Step();
        play.engine().input().Release(play.ScreenPointOfCell(c.ti, c.tj));
        play.Step(20);
        EXPECT_EQ(GameManager::instance->moveCount, 0);
        EXPECT_EQ(carried->transform().localScale, glm::vec3(1.0f)) << c.ti << ", " << c.tj;
    }
}

TEST(Drag, APressedPickerBlockComesTowardTheCameraAndGrowsAQuarter) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    Block* carried = play.BlockAt(4, 1);
    const glm::vec3 home = carried->transform().position();
    play.engine().input().Press(play.ScreenPointOfCell(4, 1));
    play.Step(8);
    // The pointer has not moved since the press, so the whole difference is the one unit in z.
    // Eight frames are enough for both the lift and the growth to finish.
    EXPECT_NEAR(glm::distance(carried->transform().position(), home - glm::vec3(0, 0, 1)), 0.0f,
                1e-5f);
    EXPECT_EQ(carried->transform().localScale, glm::vec3(1.25f));
}

TEST(Drag, PressingABoardBlockShakesItOnceUntilTheShakeIsOver) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    auto& shaker = *play.BlockAt(1, 1)->gameObject().GetComponent<BlockMovement>();
    const std::size_t before = Haptics(play);
    // Press and release get a frame each, so that the game sees both. One call therefore takes two
    // frames, which counts toward the length of the shake.
    const auto press = [&] {
        play.engine().input().Press(play.ScreenPointOfCell(1, 1));
        play.Step();
        play.engine().input().Release(play.ScreenPointOfCell(1, 1));
        play.Step();
    };
    const glm::vec3 home = shaker.transform().position();
    press();
    EXPECT_TRUE(shaker.shaking);
    EXPECT_EQ(Haptics(play), before + 1);
    float furthest = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        play.Step();
        // The largest distance is kept because a shaking block can be close to its place in any
        // single frame.
        furthest = std::max(furthest, glm::distance(shaker.transform().position(), home));
    }
    EXPECT_GT(furthest, 0.01f) << "the block shakes";
    // Comes about 0.13 s after the first press, with the shake still running. If it started
    // another, the haptics would count two.
    press();
    EXPECT_EQ(Haptics(play), before + 1) << "no second shake while one runs";
    // Enough for the first shake to end; the press after it has to shake the block again, so the
    // flag must have been cleared.
    play.Step(20);
    EXPECT_FALSE(shaker.shaking);
    press();
    EXPECT_EQ(Haptics(play), before + 2);
}

TEST(Drag, NothingHappensOnceTheMovesAreUsedUp) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    // Sets the count straight to the limit, so the board is still the untouched cross when the
    // moves are gone.
    GameManager::instance->moveCount = GameManager::instance->moveLimit;
    Block* carried = play.BlockAt(4, 1);
    const glm::vec3 home = carried->transform().position();
    const std::size_t before = Haptics(play);
    // The same drop would make a group of five while moves are left, so the limit is all that can
    // stop it.
    play.Drag(4, 1, 1, 1);
    EXPECT_EQ(carried->transform().position(), home);
    EXPECT_EQ(play.BlockAt(4, 1), carried);
    // The blue on the board would shake at this press if moves were left; its haptic would show in
    // the count.
    play.engine().input().Press(play.ScreenPointOfCell(1, 1));
    play.Step(2);
    EXPECT_EQ(Haptics(play), before) << "no shake either";
}

TEST(Drag, ReachIsMeasuredInThreeDimensionsFromTheLiftedBlock) {
    // Lifted to z = -2, the carried block reaches a block at z = -1 only within 0.75 across.
    const std::vector<std::string> picture = {"B####", "#####", "#####", "r####"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    const glm::vec2 target = play.ScreenPointOfCell(0, 0);
    const glm::vec2 beside = play.ScreenPointOfCell(0, 1);
    const auto& carried = *play.BlockAt(3, 0)->gameObject().GetComponent<BlockMovement>();
    // The depth between them is 1, so 0.75 across is a distance of 1.25. At 0.70 across it is
    // about 1.22, within reach; at 0.80 it is about 1.28, out of reach, though a measure across
    // the board alone would hardly tell them apart.
    for (float across : {0.70f, 0.80f}) {
        play.engine().input().Press(play.ScreenPointOfCell(3, 0));
        play.Step();
        // 1.11 world units between columns.
        play.engine().input().Move(target + (beside - target) * (across / 1.11f));
        play.Step(10);
        // Read while the block is still carried, before the release and the way home can change
        // the target.
        const bool found = carried.lastNearest.Get() == play.BlockAt(0, 0);
        // Three columns from the blue is out of reach of it, so the drop changes nothing and the
        // second distance is tried on the same board.
        play.engine().input().Release(target + (beside - target) * 3.0f);
        // Brings the block back to its picker cell, where the next round presses.
        play.Step(20);
        EXPECT_EQ(found, across < 0.75f) << across;
    }
}

}  // namespace
}  // namespace cl
