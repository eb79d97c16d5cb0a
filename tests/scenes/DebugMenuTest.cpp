// SPDX-License-Identifier: MIT
// The hidden debug menu in the real play scene: the corner taps that open it (through injected
// presses on the invisible corners), its key across reloads, and each of its nine buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "flow/DebugManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/UIManager.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Drives the debug menu the way a tester would and reads the outcome from the managers, the scene
// and the store. Plain prepares the stored state, the harness loads the scene, and the tap, press
// and reload helpers each queue an action and run one frame so that it takes effect. Several
// actions rebuild the scene, so the helpers look up the manager and its buttons afresh on each
// call.
const std::vector<std::string> kBoard = {"RYGB", "BRYG", "GBRY", "####", "#r##"};

// The play scene on a plain board at level number `level`, with the menu's key as given.
PlayHarness::Options Plain(int level, bool menuOpen) {
    PlayHarness::Options options = PlayHarness::PictureLevel(kBoard, level);
    // This assignment replaces the whole list, so the menu's key has to be appended after it.
    options.storedInts = {{"FirstStartVorlet", 1}};
    if (menuOpen) options.storedInts.push_back({DebugManager::kOpenKey, 1});
    return options;
}

// The reference belongs to the current scene and must not be kept across a reload.
DebugManager& Debug(PlayHarness& play) {
    return *play.engine().scene().FindObjectOfType<DebugManager>();
}

bool MenuShown(PlayHarness& play) {
    return Debug(play).debugUI->activeSelf();
}

// Taps (press and release) on a corner control, all delivered in the next frame.
void TapCorner(PlayHarness& play, const char* corner, int taps) {
    const GameObject* control = play.engine().scene().Find(corner);
    // A fatal assertion leaves just this helper; the calling test carries on.
    ASSERT_NE(control, nullptr) << corner;
    const glm::vec2 at = control->GetComponent<RectTransform>()->screenRect().center();
    for (int k = 0; k < taps; ++k) {
        play.engine().input().Press(at);
        play.engine().input().Release(at);
    }
    play.Step();
}

void TapLeft(PlayHarness& play, int taps) {
    TapCorner(play, "LeftTopCorner", taps);
}
void TapRight(PlayHarness& play, int taps) {
    TapCorner(play, "RightTopCorner", taps);
}

Button& DebugButton(PlayHarness& play, int k) {
    Transform* button = Debug(play).debugUI->transform().Find("DebugButton" + std::to_string(k));
    return *button->gameObject().GetComponent<Button>();
}

// Presses a menu button as a tester would, then runs the frame (and any reload it asked for).
void PressDebugButton(PlayHarness& play, int k) {
    // Press reports whether the button took the press, so a disabled button fails here instead of
    // passing as a press without effect.
    ASSERT_TRUE(DebugButton(play, k).Press()) << "button " << k;
    play.Step();
}

void Reload(PlayHarness& play) {
    // The restart is carried out in the frame that follows, so references into the old scene are
    // stale after this helper.
    LevelManager::instance->Restart();
    play.Step();
}

TEST(DebugMenu, OpensOnlyOnceBothCornersHaveFifteenTaps) {
    PlayHarness play(Plain(4, false));
    play.LoadAndPlay();
    EXPECT_FALSE(MenuShown(play)) << "a player who never tapped the corners never sees it";
    TapLeft(play, 14);
    TapRight(play, 14);
    EXPECT_FALSE(MenuShown(play));
    // The left corner now has 15 taps and the right still 14, so the menu has to stay shut until
    // the right one gets its last tap.
    TapLeft(play, 1);
    EXPECT_FALSE(MenuShown(play)) << "15 on the left, 14 on the right";
    TapRight(play, 1);
    EXPECT_TRUE(MenuShown(play));
    EXPECT_EQ(play.store().GetInt(DebugManager::kOpenKey, 0), 1);

    Reload(play);
    EXPECT_TRUE(MenuShown(play)) << "the key keeps it open across loads";
}

TEST(DebugMenu, OneCornerAloneNeverOpensItAndAReloadStartsTheCountsAgain) {
    PlayHarness play(Plain(4, false));
    play.LoadAndPlay();
    // 30 equals 15 + 15, so a menu that merely added up both corners would open here.
    TapLeft(play, 30);
    EXPECT_FALSE(MenuShown(play));
    TapRight(play, 14);
    EXPECT_FALSE(MenuShown(play));

    Reload(play);
    EXPECT_EQ(Debug(play).lc, 0);
    EXPECT_EQ(Debug(play).rc, 0);
    // If the counts outlived the reload, this tap would make 15 on the right beside 30 on the left
    // and open the menu.
    TapRight(play, 1);
    EXPECT_FALSE(MenuShown(play)) << "the 30 left taps of the last load no longer count";
    EXPECT_EQ(play.store().GetInt(DebugManager::kOpenKey, 0), 0);
}

TEST(DebugMenu, LevelButtonsStoreTheLevelAndReload) {
    struct Case {
        int button;
        int from;
        int to;
    };
    // Covers a step up, a step down, and the step down that lands on level 0; staying put at level
    // 0 has its own test.
    for (const Case& c : {Case{1, 4, 5}, Case{2, 4, 3}, Case{2, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " from " << c.from);
        PlayHarness play(Plain(c.from, true));
        play.LoadAndPlay();
        // Reads empty once its scene is gone, whatever address the new manager took.
        const Ref<LevelManager> before = LevelManager::instance;
        PressDebugButton(play, c.button);
        EXPECT_FALSE(before) << "a fresh scene";
        ASSERT_TRUE(LevelManager::instance);
        EXPECT_EQ(LevelManager::instance->levelID, c.to);
        EXPECT_TRUE(MenuShown(play));
    }
}

TEST(DebugMenu, PreviousLevelAtTheFirstLevelStaysAndSaysSo) {
    PlayHarness::Options options;
    // No level number is given here, and the checks below expect the game to be on level 0.
    options.storedInts = {{DebugManager::kOpenKey, 1}};
    PlayHarness play(options);
    play.LoadAndPlay();
    const Ref<LevelManager> before = LevelManager::instance;
    PressDebugButton(play, 2);
    // The reference would read empty if the scene had been replaced, so this shows that the old
    // manager is still alive.
    EXPECT_TRUE(before) << "no reload";
    EXPECT_EQ(LevelManager::instance.Get(), before.Get());
    EXPECT_EQ(play.store().GetInt("Level_ID", 0), 0);
    EXPECT_EQ(LevelManager::instance->levelID, 0);
    const Text& notice = *Debug(play).noticeText;
    EXPECT_EQ(notice.text, DebugManager::kFirstLevelNotice);
    // Turns the notice's duration into frames at 60 per second, with two to spare, so the text has
    // been cleared by the time it is read.
    play.Step(static_cast<int>(DebugManager::kNoticeSeconds * 60.0f) + 2);
    EXPECT_EQ(notice.text, "");
}

TEST(DebugMenu, CurrencyMovesAndWinButtons) {
    PlayHarness play(Plain(4, true));
    // Stored before loading, so that the currency manager starts from 30.
    VorletHelper::StoreSetDouble(play.store(), "Currency", 30.0);
    play.LoadAndPlay();
    // Held across several presses, which works because buttons 3, 4 and 5 do not reload the scene.
    GameManager& game = *GameManager::instance;

    PressDebugButton(play, 3);
    EXPECT_EQ(CurrencyManager::instance->count, 130.0);

    const int limit = game.moveLimit;
    PressDebugButton(play, 4);
    EXPECT_EQ(game.moveLimit, limit + 5);
    // The label shows the moves left, not the limit: the raised limit less the moves already made.
    EXPECT_EQ(game.moveText->text, std::to_string(limit + 5 - game.moveCount));

    PressDebugButton(play, 5);
    EXPECT_TRUE(game.finished);
    EXPECT_TRUE(UIManager::instance->winPanel->activeSelf());
    // The win stores the next level, 5 after 4, while the win panel of the finished level is still
    // up.
    EXPECT_EQ(play.store().GetInt("Level_ID", -1), 5);
    const double rewarded = CurrencyManager::instance->count;
    // The 130 from the currency button plus 20 for the win.
    EXPECT_EQ(rewarded, 150.0);
    // The button still accepts the press, but neither the balance nor the stored level may move
    // again.
    PressDebugButton(play, 5);
    EXPECT_EQ(CurrencyManager::instance->count, rewarded) << "a second win is ignored";
    EXPECT_EQ(play.store().GetInt("Level_ID", -1), 5);
}

TEST(DebugMenu, TheTwoUnusedButtonsShowDisabled) {
    PlayHarness play(Plain(4, true));
    play.LoadAndPlay();
    for (int k : {6, 7}) {
        EXPECT_FALSE(DebugButton(play, k).interactable) << k;
        EXPECT_FALSE(DebugButton(play, k).Press()) << k;
    }
}

TEST(DebugMenu, ResetStartsAFreshGameWithTheMenuOpen) {
    PlayHarness play(Plain(4, true));
    VorletHelper::StoreSetDouble(play.store(), "Currency", 500.0);
    // An unrelated setting, stored to show that the reset wipes more than the level and the
    // currency.
    play.store().SetInt("AudioMute", 1);
    play.LoadAndPlay();
    PressDebugButton(play, 8);
    EXPECT_EQ(LevelManager::instance->levelID, 0);
    EXPECT_EQ(CurrencyManager::instance->count, 20.0) << "the first-start grant again";
    EXPECT_FALSE(play.store().HasKey("AudioMute"));
    // The menu's key is the exception to the wipe: it reads 1 afterwards, which is why the menu is
    // still shown in the fresh scene.
    EXPECT_EQ(play.store().GetInt(DebugManager::kOpenKey, 0), 1);
    EXPECT_TRUE(MenuShown(play));
}

TEST(DebugMenu, CloseHidesItForGood) {
    PlayHarness play(Plain(4, true));
    play.LoadAndPlay();
    ASSERT_TRUE(MenuShown(play));
    PressDebugButton(play, 9);
    EXPECT_FALSE(MenuShown(play));
    // The default of -1 tells a stored 0 from a missing key: closing has to write the 0.
    EXPECT_EQ(play.store().GetInt(DebugManager::kOpenKey, -1), 0);
    Reload(play);
    EXPECT_FALSE(MenuShown(play));
}

}  // namespace
}  // namespace cl
