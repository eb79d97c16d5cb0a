// SPDX-License-Identifier: MIT
// The end screens' buttons from the keyboard, frame by frame: Enter or Space presses the first
// button shown (a fifth level's gift before the next button, trying again before buying a
// continue), the arrows and Tab move a visible focus among them, a gift leaves the round once
// opened, and a pointer press hides the focus.
#include <gtest/gtest.h>

#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/FailPanel.hpp"
#include "screens/KeyboardButtons.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"

namespace cl {
namespace {

using screenstest::ScreensScene;

class KeyboardButtonsTest : public testing::Test {
  protected:
    void Key(cl::Key key) {
        s.engine.input().KeyDown(key);
        s.Frames(1);
    }
    KeyboardButtons& keys(const Component& screen) {
        return *screen.gameObject().GetComponent<KeyboardButtons>();
    }
    // The focus frame shows over the button, as large as it and a little more.
    void ExpectFrameOver(const KeyboardButtons& on, const GameObject& button) {
        ASSERT_EQ(on.focused(), button.GetComponent<Button>());
        const GameObject& frame = on.focusFrame->gameObject();
        ASSERT_TRUE(frame.activeInHierarchy());
        const Rect f = on.focusFrame->screenRect();
        const Rect b = button.GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(f.center().x, b.center().x, 1.0f);
        EXPECT_NEAR(f.center().y, b.center().y, 1.0f);
        EXPECT_GT(f.size.x, b.size.x);
        EXPECT_GT(f.size.y, b.size.y);
    }
    void Win(int level) {
        s.SetLevel(level);
        s.store->SetInt("StartLevel", level);
        s.SetBalance(150.0);
        s.Load();
        s.game().EndGame(true, ScorePanel::Leaderboard);
        s.RunFor(0.6f);  // the next button and the gift show
    }
    void Lose(double balance) {
        s.SetBalance(balance);
        s.SetLevel(3);
        s.Load();
        s.game().moveCount = s.game().moveLimit;
        s.game().EndGame(false, ScorePanel::Basic);
        UIManager::instance->SetFailPanel();
        s.RunFor(1.0f);
    }

    ScreensScene s;
};

TEST_F(KeyboardButtonsTest, EnterOpensTheGiftThenGoesOnAndTheArrowsMoveTheFocus) {
    Win(5);
    WinPanel& win = *s.screens.winPanel;
    KeyboardButtons& on = keys(win);
    EXPECT_EQ(on.focused(), nullptr) << "no focus before a key";
    Key(Key::Down);
    ExpectFrameOver(on, *win.giftObj);
    Key(Key::Down);
    ExpectFrameOver(on, *win.nextObj);
    Key(Key::Tab);
    {
        SCOPED_TRACE("round and back");
        ExpectFrameOver(on, *win.giftObj);
    }
    Key(Key::Up);
    ExpectFrameOver(on, *win.nextObj);
    Key(Key::Left);
    ExpectFrameOver(on, *win.giftObj);

    const int builds = s.builds;
    Key(Key::Enter);
    EXPECT_TRUE(win.giftOpened());
    {
        SCOPED_TRACE("an opened gift leaves the round");
        ExpectFrameOver(on, *win.nextObj);
    }
    Key(Key::Down);
    {
        SCOPED_TRACE("the next button is all that is left");
        ExpectFrameOver(on, *win.nextObj);
    }
    EXPECT_EQ(s.builds, builds);
    Key(Key::Space);
    s.Frames(1);
    EXPECT_EQ(s.builds, builds + 1) << "the next level loads";
}

TEST_F(KeyboardButtonsTest, TheFirstKeyPressesTheNextButtonWhereThereIsNoGift) {
    Win(3);
    const int builds = s.builds;
    Key(Key::Enter);
    s.Frames(1);
    EXPECT_EQ(s.builds, builds + 1);
}

TEST_F(KeyboardButtonsTest, APointerPressHidesTheFocusUntilTheNextKey) {
    Win(5);
    WinPanel& win = *s.screens.winPanel;
    KeyboardButtons& on = keys(win);
    Key(Key::Right);
    ASSERT_NE(on.focused(), nullptr);
    s.TapAt(glm::vec2(2.0f, 2.0f));  // on the backdrop, away from every button
    s.Frames(1);
    EXPECT_EQ(on.focused(), nullptr);
    EXPECT_FALSE(on.focusFrame->gameObject().activeSelf());
    Key(Key::Right);
    {
        SCOPED_TRACE("the focus comes back where it was");
        ExpectFrameOver(on, *win.giftObj);
    }
}

TEST_F(KeyboardButtonsTest, OnTheFailScreenEnterTriesAgainAndTheContinueIsOneKeyAway) {
    Lose(500.0);
    FailPanel& fail = *s.screens.failPanel;
    KeyboardButtons& on = keys(fail);
    Key(Key::Right);
    {
        SCOPED_TRACE("trying again first: no coins spent by haste");
        ExpectFrameOver(on, *fail.nextObj);
    }
    Key(Key::Right);
    ExpectFrameOver(on, *fail.continueObj);
    Key(Key::Enter);
    EXPECT_EQ(s.currency().count, 450.0) << "the continue is bought";
    EXPECT_FALSE(fail.gameObject().activeInHierarchy()) << "play goes on";
}

TEST_F(KeyboardButtonsTest, OnTheFailScreenTheFirstKeyTriesAgain) {
    Lose(500.0);
    const int builds = s.builds;
    Key(Key::Space);
    s.Frames(1);
    EXPECT_EQ(s.builds, builds + 1) << "the level starts again";
    EXPECT_EQ(s.currency().count, 500.0);
}

}  // namespace
}  // namespace cl
