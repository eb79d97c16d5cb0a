// SPDX-License-Identifier: MIT
// The first drag of a level is not swallowed by "TAP TO PLAY": a press on a picker block while
// the start overlay shows takes the overlay away and picks the block up, in one gesture.
#include <gtest/gtest.h>

#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "screens/StartOverlay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const std::vector<std::string> kBoard = {"RRYRR", "BGBGB", "##r##"};

PlayHarness::Options WithOverlay() {
    PlayHarness::Options options = PlayHarness::PictureLevel(kBoard);
    options.tapToPlay = false;
    return options;
}

// The board of kBoard, with the start overlay still showing over it.
const StartOverlay* LoadUnderOverlay(PlayHarness& play) {
    play.Load();
    play.Step();
    play.Paint(kBoard);
    play.Step();
    return play.engine().scene().FindObjectOfType<StartOverlay>();
}

TEST(StartOverlayDrag, APressOnAPickerDismissesTheOverlayAndDragsTheBlock) {
    PlayHarness play(WithOverlay());
    const StartOverlay* overlay = LoadUnderOverlay(play);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isActiveAndEnabled());

    play.Drag(2, 2, 0, 2);
    EXPECT_FALSE(overlay->isActiveAndEnabled());
    EXPECT_EQ(GameManager::instance->moveCount, 1) << "the same gesture made the move";
    EXPECT_EQ(play.BoardText().substr(0, 5), "RRRRR") << "the red took the yellow's cell";
}

TEST(StartOverlayDrag, APressBesideTheBoardOnlyBeginsPlay) {
    PlayHarness play(WithOverlay());
    const StartOverlay* overlay = LoadUnderOverlay(play);
    ASSERT_NE(overlay, nullptr);
    play.TapToPlay();
    EXPECT_TRUE(overlay->leaving());
    play.Step(13);  // its 0.2 s fade
    EXPECT_FALSE(overlay->isActiveAndEnabled());
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    EXPECT_EQ(play.engine().input().pressedTarget(), nullptr);
}

}  // namespace
}  // namespace cl
