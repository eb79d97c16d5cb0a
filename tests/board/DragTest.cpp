// The drag through injected pointer events: what can be picked up, the preview while carrying,
// and what a release does.
#include <gtest/gtest.h>

#include <string>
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

bool Active(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

std::size_t Haptics(PlayHarness& play) {
    return play.engine().haptics().playCount();
}

// A cross of four reds round a blue, and a red picker below.
const std::vector<std::string> kCross = {"#R##", "RBR#", "#R##", "####", "#r##"};

TEST(Drag, HoveringATargetHighlightsTheGroupTheDropWouldMake) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    play.PressAndHover(4, 1, 1, 1);
    const int cross[5][2] = {{1, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (const auto& cell : cross)
        EXPECT_TRUE(Active(play.BlockAt(cell[0], cell[1])->effect));
    // Away from every target the highlight goes.
    play.engine().input().Move(play.ScreenPointOfCell(4, 3));
    play.Step(8);
    for (const auto& cell : cross)
        EXPECT_FALSE(Active(play.BlockAt(cell[0], cell[1])->effect));
}

TEST(Drag, FourIsNoGroupSoNothingIsHighlighted) {
    const std::vector<std::string> picture = {"#R##", "RBY#", "#R##", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->effect));
    EXPECT_FALSE(Active(play.BlockAt(0, 1)->effect));
}

TEST(Drag, EightOrMoreShowTheBombPictureOnTheCarriedColourOnly) {
    const std::vector<std::string> picture = {"RRR#", "RBR#", "RRR#", "####", "#r##"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_TRUE(Active(play.BlockAt(0, 0)->bombImgObject));
    EXPECT_TRUE(Active(play.BlockAt(2, 2)->bombImgObject));
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->bombImgObject));
    EXPECT_TRUE(Active(play.BlockAt(1, 1)->effect));
    // A refused drop clears the preview; the next hover shows it again.
    play.engine().input().Move(play.ScreenPointOfCell(0, 0));
    play.Step(8);
    play.ReleaseHere();
    EXPECT_FALSE(Active(play.BlockAt(0, 0)->bombImgObject));
    EXPECT_FALSE(Active(play.BlockAt(1, 1)->effect));
    play.Step(20);
    play.PressAndHover(4, 1, 1, 1);
    EXPECT_TRUE(Active(play.BlockAt(1, 1)->effect));
}

TEST(Drag, RefusedDropsReturnTheBlockAndShakeWhatItWasDroppedOn) {
    const std::vector<std::string> picture = {"XRB", "###", "ry#"};
    struct Case {
        int i, j;
        const char* what;
    };
    for (const Case& c : {Case{0, 0, "a brick"}, Case{0, 1, "the carried colour"},
                          Case{2, 1, "another picker block"}}) {
        PlayHarness play(PlayHarness::PictureLevel(picture));
        play.LoadPicture(picture);
        Block* carried = play.BlockAt(2, 0);
        const glm::vec3 home = carried->transform().position();
        const std::size_t before = Haptics(play);
        play.Drag(2, 0, c.i, c.j);
        EXPECT_EQ(GameManager::instance->moveCount, 0) << c.what;
        EXPECT_TRUE(play.BlockAt(c.i, c.j)->gameObject().GetComponent<BlockMovement>()->shaking)
            << c.what;
        EXPECT_EQ(Haptics(play), before + 1) << c.what;
        EXPECT_EQ(carried->transform().localScale, glm::vec3(1.0f)) << c.what;
        play.Step(14);
        EXPECT_EQ(carried->transform().position(), home) << c.what;
        EXPECT_EQ(play.BlockAt(2, 0), carried) << c.what;
    }
}

TEST(Drag, ReleaseOutOfReachReturnsTheBlockAndShakesNothing) {
    const std::vector<std::string> picture = {"RBR##", "#####", "#####", "r####"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    Block* carried = play.BlockAt(3, 0);
    const glm::vec3 home = carried->transform().position();
    const std::size_t before = Haptics(play);
    play.Drag(3, 0, 1, 4);
    EXPECT_EQ(Haptics(play), before);
    play.Step(14);
    EXPECT_EQ(carried->transform().position(), home);
    EXPECT_EQ(GameManager::instance->moveCount, 0);
}

TEST(Drag, PressingABoardBlockShakesItOnceUntilTheShakeIsOver) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    auto& shaker = *play.BlockAt(1, 1)->gameObject().GetComponent<BlockMovement>();
    const std::size_t before = Haptics(play);
    const auto press = [&] {
        play.engine().input().Press(play.ScreenPointOfCell(1, 1));
        play.Step();
        play.engine().input().Release(play.ScreenPointOfCell(1, 1));
        play.Step();
    };
    press();
    EXPECT_TRUE(shaker.shaking);
    EXPECT_EQ(Haptics(play), before + 1);
    press();
    EXPECT_EQ(Haptics(play), before + 1) << "no second shake while one runs";
    play.Step(20);
    EXPECT_FALSE(shaker.shaking);
    press();
    EXPECT_EQ(Haptics(play), before + 2);
}

TEST(Drag, NothingHappensOnceTheMovesAreUsedUp) {
    PlayHarness play(PlayHarness::PictureLevel(kCross));
    play.LoadPicture(kCross);
    GameManager::instance->moveCount = GameManager::instance->moveLimit;
    Block* carried = play.BlockAt(4, 1);
    const glm::vec3 home = carried->transform().position();
    const std::size_t before = Haptics(play);
    play.Drag(4, 1, 1, 1);
    EXPECT_EQ(carried->transform().position(), home);
    EXPECT_EQ(play.BlockAt(4, 1), carried);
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
    for (float across : {0.70f, 0.80f}) {
        play.engine().input().Press(play.ScreenPointOfCell(3, 0));
        play.Step();
        // 1.11 world units between columns.
        play.engine().input().Move(target + (beside - target) * (across / 1.11f));
        play.Step(10);
        const bool found = carried.lastNearest.Get() == play.BlockAt(0, 0);
        play.engine().input().Release(target + (beside - target) * 3.0f);
        play.Step(20);
        EXPECT_EQ(found, across < 0.75f) << across;
    }
}

}  // namespace
}  // namespace cl
