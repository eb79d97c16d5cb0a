// SPDX-License-Identifier: MIT
// The start overlay: it opens every attempt, keeps presses off the board until a tap outside its
// buttons hides it and begins play, and gives way when the level ends before that tap.
#include <gtest/gtest.h>

#include "platform/BoxCollider.hpp"
#include "platform/Engine.hpp"
#include "platform/PointerInput.hpp"
#include "platform/ui/FadeGroup.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/StartOverlay.hpp"
#include "screens/UIManager.hpp"

namespace cl {
namespace {

using screenstest::ScreensScene;

// A world object standing in for a board block: it counts the presses that reach it.
class PressCounter : public Component, public PointerHandler {
  public:
    void OnPointerDown(const PointerEvent&) override { ++presses; }
    int presses = 0;
};

class StartOverlayTest : public testing::Test {
  protected:
    StartOverlayTest() {
        s.SetBalance(75.0);
        s.Load();
        GameObject& block = s.engine.scene().CreateObject("Block");
        block.AddComponent<BoxCollider>();
        counter = &block.AddComponent<PressCounter>();
        boardPoint = glm::vec2(Camera::main(s.engine.scene())->WorldToScreenPoint(glm::vec3(0.0f)));
    }
    void TapBoard() {
        s.engine.input().Press(boardPoint);
        s.engine.input().Release(boardPoint);
        s.Frames(1);
    }
    GameObject& overlay() { return s.screens.startOverlay->gameObject(); }

    ScreensScene s;
    PressCounter* counter = nullptr;
    glm::vec2 boardPoint{0.0f};
};

TEST_F(StartOverlayTest, OpensEveryAttemptWithTheLevelPanel) {
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_EQ(UIManager::instance->mainPanel.Get(), &overlay());
    EXPECT_TRUE(s.screens.boxesPanel->gameObject().activeInHierarchy());
    EXPECT_TRUE(s.screens.upgradeButtons->activeInHierarchy());
}

TEST_F(StartOverlayTest, TheFirstTapBeginsPlayAndFadesItOutAndLaterTapsReachTheBoard) {
    s.currency().Add(25.0f);  // the balance when play begins is what counts
    TapBoard();
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(s.game().startCurrency, 100.0) << "play begins with the tap, not after the fade";
    // Fading: still drawn, fainter each frame, but the next tap already reaches the board.
    const FadeGroup* fade = overlay().GetComponent<FadeGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(overlay().activeSelf());
    const float first = fade->alpha;
    EXPECT_LT(first, 1.0f);
    TapBoard();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_LT(fade->alpha, first);
    // Gone within 0.2 s of the tap (twelve frames of 1/60 s).
    s.Frames(10);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_TRUE(s.screens.boxesPanel->gameObject().activeInHierarchy());
}

TEST_F(StartOverlayTest, ItsOwnButtonsTakeTheirPressesWithoutStartingPlay) {
    RectTransform& rect = CreateScreenElement(s.engine.scene(), "UpgradeButton",
                                              &s.screens.upgradeButtons->transform());
    rect.SetSizeDelta(glm::vec2(300.0f, 150.0f));
    int presses = 0;
    rect.gameObject().AddComponent<Button>().AddListener([&] { ++presses; });
    s.Tap(rect.gameObject());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_EQ(s.game().startCurrency, 0.0);
}

TEST_F(StartOverlayTest, ALevelThatEndsBeforeTheTapTakesTheOverlayAway) {
    s.game().EndGame(true, ScorePanel::Basic);
    s.Frames(1);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_EQ(s.game().startCurrency, 0.0) << "play never began";
}

}  // namespace
}  // namespace cl
