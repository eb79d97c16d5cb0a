// SPDX-License-Identifier: MIT
// The settings in the real play scene: the icons through injected taps (over the start overlay
// too), the debug corners left clear of every icon, the keyboard shortcuts, and a muted game
// that stays silent from its first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/DebugManager.hpp"
#include "flow/IconPanel.hpp"
#include "flow/LevelManager.hpp"
#include "flow/SettingsShortcuts.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SettingsSetup.hpp"
#include "screens/StartOverlay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Four reds round a blue and a red picker below: one drag makes a group of five.
const std::vector<std::string> kCross = {"#R##", "RBR#", "#R##", "####", "#r##"};

// Assigning `storedInts` replaces whatever list `PictureLevel` left there, so a test that needs
// another stored key must `push_back` onto the returned options rather than assign again. Passing
// false leaves the start overlay up.
PlayHarness::Options Plain(bool tapToPlay = true) {
    PlayHarness::Options options = PlayHarness::PictureLevel(kCross);
    options.storedInts = {{"FirstStartVorlet", 1}};
    options.tapToPlay = tapToPlay;
    return options;
}

// Searches the current scene on each call, so after a restart the same name gives the new scene's
// object. The name must exist, since the result is dereferenced.
GameObject& Named(PlayHarness& play, const char* name) {
    GameObject* object = play.engine().scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

// Press and release are both injected before the one `Step`, so a whole tap fits in a single
// frame. It is aimed at a screen point, not handed to the object, so something lying over the
// icon's centre would take it instead.
void Tap(PlayHarness& play, const char* name) {
    const glm::vec2 at = Named(play, name).GetComponent<RectTransform>()->screenRect().center();
    play.engine().input().Press(at);
    play.engine().input().Release(at);
    play.Step();
}

// Reads `instance` afresh each time. A reference kept from before a restart belongs to the old
// scene, so call this again afterwards.
IconPanel& Panel() {
    return *IconPanel::instance;
}

TEST(SettingsScene, IconsWorkThroughTapsAndTheChoicesSurviveTheRestartIcon) {
    PlayHarness play(Plain());
    play.LoadAndPlay();
    GameObject& sheet = *Panel().settingsPanel;
    EXPECT_FALSE(sheet.activeSelf());
    Tap(play, "SettingsIcon");
    ASSERT_TRUE(sheet.activeSelf());
    Tap(play, "AudioIcon");
    Tap(play, "VibrationIcon");
    EXPECT_TRUE(Panel().audioMuted);
    EXPECT_TRUE(Panel().vibrationMuted);
    EXPECT_EQ(play.engine().audio().masterVolume(), 0.0f);

    const Ref<IconPanel> before(Panel());  // reads empty once its scene is gone
    Tap(play, "RestartIcon");
    EXPECT_FALSE(before) << "the restart icon reloads the scene";
    // Goes through `Panel()` again because `sheet` belonged to the scene that the restart took
    // down.
    EXPECT_FALSE(Panel().settingsPanel->activeSelf());
    EXPECT_TRUE(Panel().audioMuted);
    EXPECT_TRUE(Panel().vibrationMuted);
    // The colour is checked besides the flag: a new panel has to show the muted state, not just
    // know it.
    EXPECT_EQ(Panel().audioIcon->color, Panel().deactiveColor);
    EXPECT_EQ(play.engine().audio().masterVolume(), 0.0f);
}

TEST(SettingsScene, TheIconsAreAtHandOnTheStartOverlayWithoutBeginningPlay) {
    PlayHarness play(Plain(false));
    play.Load();
    play.Step();
    const StartOverlay& overlay = *play.engine().scene().FindObjectOfType<StartOverlay>();
    Tap(play, "SettingsIcon");
    Tap(play, "AudioIcon");
    EXPECT_TRUE(Panel().audioMuted);
    EXPECT_TRUE(overlay.isActiveAndEnabled()) << "the taps went to the icons, not the overlay";
}

TEST(SettingsScene, NoIconLiesOverADebugCorner) {
    PlayHarness::Options options = Plain();
    // Added to the key that `Plain` already stores, so both are in the store when the scene loads.
    options.storedInts.push_back({DebugManager::kOpenKey, 1});
    PlayHarness play(options);
    play.LoadAndPlay();
    Panel().ClickSettings();  // everything that can show, showing
    play.Step();
    for (const char* name : {"LeftTopCorner", "RightTopCorner"}) {
        GameObject& corner = Named(play, name);
        const Rect rect = corner.GetComponent<RectTransform>()->screenRect();
        EXPECT_EQ(rect.size, glm::vec2(kDebugCornerSize)) << "1080 x 1920: one unit, one pixel";
        // Moves the probes one pixel inwards, so the four corner points lie within the rectangle
        // and not on its edge.
        const glm::vec2 inset(1.0f);
        for (glm::vec2 at : {rect.min + inset, rect.max() - inset, rect.center(),
                             glm::vec2(rect.min.x + inset.x, rect.max().y - inset.y),
                             glm::vec2(rect.max().x - inset.x, rect.min.y + inset.y)})
            EXPECT_EQ(PointerInput::FindPressTarget(play.engine().scene(), at), &corner)
                << name << " at " << at.x << ", " << at.y;
    }
}

TEST(SettingsScene, KeysOpenTheSettingsToggleSoundAndRestart) {
    PlayHarness play(Plain());
    play.LoadAndPlay();
    GameObject& sheet = *Panel().settingsPanel;
    play.engine().input().KeyDown(Key::Escape);
    play.Step();
    EXPECT_TRUE(sheet.activeSelf());
    play.engine().input().KeyDown(Key::Escape);
    play.Step();
    EXPECT_FALSE(sheet.activeSelf());

    // No `KeyUp` is sent between presses; each `KeyDown` followed by a `Step` counts as a new
    // press.
    play.engine().input().KeyDown(Key::M);
    play.Step();
    EXPECT_TRUE(Panel().audioMuted);
    // The choice must reach the store in the frame of the key press, not at some later save.
    EXPECT_EQ(play.store().GetInt("AudioMute", 0), 1);
    play.engine().input().KeyDown(Key::M);
    play.Step();
    EXPECT_FALSE(Panel().audioMuted);
    EXPECT_EQ(play.engine().audio().masterVolume(), 1.0f);

    // A `Ref` and not a plain pointer, because it can be asked after the reload whether its
    // manager still exists.
    const Ref<LevelManager> before = LevelManager::instance;
    play.engine().input().KeyDown(Key::R);
    play.Step();  // the reload happens at the end of this frame, the new scene starts in the next
    EXPECT_FALSE(before) << "R reloads at once";
    EXPECT_TRUE(LevelManager::instance);
    play.Step();
    EXPECT_EQ(play.analytics().EventTexts().back(), "custom LevelRestart:Level_4");
}

TEST(SettingsScene, OnceAMoveIsMadeRAsksAndOnlyASecondRWithinASecondAndAHalfRestarts) {
    // The goal of 99 keeps the level running: the drag blasts a group of five, far short of it, so
    // R is pressed in a game still in play.
    PlayHarness play(PlayHarness::PictureLevel(kCross, 4, {{11, 99}}));
    play.LoadPicture(kCross);
    // Row 4, column 1 is the red picker; row 1, column 1 is the blue in the middle of the four
    // reds.
    play.Drag(4, 1, 1, 1);
    ASSERT_TRUE(play.StepUntilSettled());
    const Ref<LevelManager> before = LevelManager::instance;
    const FlashText* hint = play.engine().scene().FindObjectOfType<SettingsShortcuts>()->hint.Get();
    ASSERT_NE(hint, nullptr);

    play.engine().input().KeyDown(Key::R);
    play.Step(2);
    EXPECT_TRUE(before) << "the first R only asks";
    EXPECT_EQ(hint->label->text, SettingsShortcuts::kConfirmText);
    play.Step(120);  // two seconds: the question lapses
    play.engine().input().KeyDown(Key::R);
    play.Step(2);
    EXPECT_TRUE(before) << "an R long after asks again";
    // With the two frames above, 32 frames of 1/60 s pass between the presses, about 0.53 s and so
    // inside the 1.5 s limit. The earlier pair was 122 frames apart, about 2.03 s.
    play.Step(30);
    play.engine().input().KeyDown(Key::R);
    play.Step();
    EXPECT_FALSE(before) << "the second R within 1.5 s restarts";
}

TEST(SettingsScene, AGameMutedInTheStoreIsSilentFromItsFirstFrame) {
    PlayHarness::Options options = Plain();
    options.storedInts.push_back({"AudioMute", 1});
    PlayHarness play(options);
    play.LoadPicture(kCross);
    play.Drag(4, 1, 1, 1);
    ASSERT_TRUE(play.StepUntilSettled());
    // The list is not cleared after loading, so it also holds sounds asked for while the scene was
    // starting.
    const auto& plays = play.engine().audio().plays();
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(plays.empty()) << "the move and its blast play sounds";
    // Each play carries the master volume it was started with, so a sound begun before the mute
    // took hold would show up here, though the volume at the end would read zero.
    for (const AudioPlay& p : plays)
        EXPECT_EQ(p.masterVolume, 0.0f) << p.clipName;
}

}  // namespace
}  // namespace cl
