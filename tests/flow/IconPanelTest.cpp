// SPDX-License-Identifier: MIT
// The sound and vibration switches and their stored values across reloads, the haptic gate they
// feed, the settings panel's toggle and the restart icon.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/FlowScene.hpp"
#include "flow/HapticManager.hpp"
#include "flow/IconPanel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Image.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;

// Clicks the settings controls and checks the stored value, the icon's colour and the engine part
// behind each: the master volume for sound, the haptics record for vibration. SettingsFlow adds
// the panel through the build hook, so each load makes a new one, while the store and the engine's
// volume outlive the scene. One table of member pointers lets a single test body cover both
// switches. The three colours differ so that an untouched icon can be told from one switched on or
// off.
constexpr glm::vec4 kSceneColor{0.9f, 0.8f, 0.7f, 1.0f};  // the icons' colour as built
constexpr glm::vec4 kOn{0.0f, 0.5f, 1.0f, 1.0f};
constexpr glm::vec4 kOff{0.5f, 0.5f, 0.5f, 0.5f};

// The flow scene with an icon panel, its two switch icons and a hidden settings panel.
class SettingsFlow : public FlowScene {
  public:
    SettingsFlow() {
        extraBuild = [](Scene& scene) {
            IconPanel& panel = scene.CreateObject("IconPanel").AddComponent<IconPanel>();
            panel.activeColor = kOn;
            panel.deactiveColor = kOff;
            panel.audioIcon = Ref<Image>(
                scene.CreateObject("AudioIcon").AddComponent<Image>("sound-on", kSceneColor));
            panel.vibrationIcon = Ref<Image>(
                scene.CreateObject("VibrationIcon").AddComponent<Image>("vibration", kSceneColor));
            GameObject& sheet = scene.CreateObject("SettingsPanel");
            sheet.SetActive(false);
            panel.settingsPanel = Ref<GameObject>(sheet);
        };
    }
    IconPanel& panel() { return *IconPanel::instance; }
    // Loads the scene again in the same engine, so the volume and the store carry over; the frame
    // after it lets the new scene's Start methods run.
    void Reload() {
        engine.LoadScene(0);
        Frames(1);
    }
};

// The fields are member pointers, not plain ones, because a reload replaces the panel: each use
// binds them afresh to the current instance.
struct SwitchCase {
    const char* name;
    const char* key;
    void (IconPanel::*click)();
    bool IconPanel::*muted;
    Ref<Image> IconPanel::*icon;
    bool isSound;
};

const SwitchCase kSwitches[] = {
    {"sound", "AudioMute", &IconPanel::ClickAudio, &IconPanel::audioMuted, &IconPanel::audioIcon,
     true},
    {"vibration", "VibMute", &IconPanel::ClickVibration, &IconPanel::vibrationMuted,
     &IconPanel::vibrationIcon, false},
};

TEST(IconPanel, EachSwitchIsStoredAndComesBackAfterAReload) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        SettingsFlow flow;
        flow.Load();
        EXPECT_FALSE(flow.panel().*c.muted);
        // With nothing stored the switch is on and the icon keeps the colour it was built with.
        EXPECT_EQ((flow.panel().*c.icon)->color, kSceneColor);

        (flow.panel().*c.click)();
        EXPECT_TRUE(flow.panel().*c.muted);
        // The default of -1 tells a missing key from a stored 0, which matters when the switch is
        // turned back on below.
        EXPECT_EQ(flow.store->GetInt(c.key, -1), 1);
        EXPECT_EQ((flow.panel().*c.icon)->color, kOff);
        if (c.isSound) {
            EXPECT_EQ(flow.engine.audio().masterVolume(), 0.0f);
        }

        flow.Reload();
        EXPECT_TRUE(flow.panel().*c.muted) << "the choice survives the reload";
        EXPECT_EQ((flow.panel().*c.icon)->color, kOff);
        if (c.isSound) {
            EXPECT_EQ(flow.engine.audio().masterVolume(), 0.0f);
        }

        (flow.panel().*c.click)();
        EXPECT_FALSE(flow.panel().*c.muted);
        EXPECT_EQ(flow.store->GetInt(c.key, -1), 0);
        EXPECT_EQ((flow.panel().*c.icon)->color, kOn);
        // This holds for both cases: the sound switch has restored the volume, and the vibration
        // switch never touched it.
        EXPECT_EQ(flow.engine.audio().masterVolume(), 1.0f);

        flow.Reload();
        EXPECT_FALSE(flow.panel().*c.muted);
        // A load recolours the icon only when the switch is off. The on colour comes from a click,
        // so after the reload the built colour is back.
        EXPECT_EQ((flow.panel().*c.icon)->color, kSceneColor);
    }
}

TEST(IconPanel, SoundIsOnAtLoadUnlessStoredAsOne) {
    // The volume belongs to the running game: left at 0 by a muted session, it must come back
    // when the store no longer says muted (a reset deletes the key).
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool muted;
    };
    // Only a stored 1 means muted; 2 and -1 count as on, just like an absent key.
    for (const Case& c : {Case{"absent", std::nullopt, false}, Case{"0", 0, false},
                          Case{"2", 2, false}, Case{"-1", -1, false}, Case{"1", 1, true}}) {
        SCOPED_TRACE(c.name);
        SettingsFlow flow;
        if (c.stored) flow.store->SetInt("AudioMute", *c.stored);
        // The volume starts at the opposite of the expected value, so the test passes only if the
        // load sets it in both directions.
        flow.engine.audio().SetMasterVolume(c.muted ? 1.0f : 0.0f);
        flow.Load();
        EXPECT_EQ(flow.panel().audioMuted, c.muted);
        EXPECT_EQ(flow.engine.audio().masterVolume(), c.muted ? 0.0f : 1.0f);
        EXPECT_EQ(flow.panel().audioIcon->color, c.muted ? kOff : kSceneColor);
    }
}

TEST(IconPanel, ResetWhileMutedBringsTheSoundBack) {
    SettingsFlow flow;
    flow.Load();
    flow.panel().ClickAudio();
    ASSERT_EQ(flow.engine.audio().masterVolume(), 0.0f);
    // The reset deletes the stored mute, but the volume of 0 lives in the engine, so the new panel
    // has to raise it again.
    flow.levels().ResetAndRestart(false);
    flow.Frames(1);
    EXPECT_FALSE(flow.panel().audioMuted);
    EXPECT_EQ(flow.engine.audio().masterVolume(), 1.0f);
}

TEST(IconPanel, HapticsPlayOnlyOffAndroidWithVibrationOn) {
    struct Case {
        bool android;
        bool vibrationOff;
        bool plays;
    };
    for (const Case& c : {Case{false, false, true}, Case{false, true, false},
                          Case{true, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "android " << c.android << ", off " << c.vibrationOff);
        SettingsFlow flow;
        if (c.android) flow.engine.display().SetPlatformName("Android");
        // Stored before the load, because the panel reads its switches from the store as it
        // starts.
        if (c.vibrationOff) flow.store->SetInt("VibMute", 1);
        flow.Load();
        HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
        EXPECT_EQ(flow.engine.haptics().playCount(), c.plays ? 1u : 0u);
    }
}

TEST(IconPanel, SwitchingVibrationOffStopsHapticsAtOnce) {
    SettingsFlow flow;
    flow.Load();
    flow.panel().ClickVibration();
    HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
    EXPECT_TRUE(flow.engine.haptics().played().empty());
    flow.panel().ClickVibration();
    HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
    // A count of 1 shows that the request made while vibration was off was dropped, not kept for
    // later.
    EXPECT_EQ(flow.engine.haptics().playCount(), 1u);
}

TEST(IconPanel, SettingsToggleTwiceLeavesThePanelAsItWas) {
    // The toggle inverts the current state, so it is tried from both hidden and shown.
    for (bool shown : {false, true}) {
        SettingsFlow flow;
        flow.Load();
        GameObject& sheet = *flow.panel().settingsPanel;
        sheet.SetActive(shown);
        flow.panel().ClickSettings();
        EXPECT_EQ(sheet.activeSelf(), !shown);
        flow.panel().ClickSettings();
        EXPECT_EQ(sheet.activeSelf(), shown);
    }
}

TEST(IconPanel, RestartKillsTweensAndReplaysTheLevel) {
    SettingsFlow flow;
    flow.store->SetInt("Level_ID", 3);
    flow.Load();
    Transform& moving = flow.panel().transform();
    bool completed = false;
    // The tween lasts a second and the test runs a single frame after it, so a completion could
    // only come from the restart itself.
    flow.engine.tweens().Move(moving, glm::vec3(5.0f), 1.0f).OnComplete([&] { completed = true; });
    ASSERT_TRUE(flow.engine.tweens().IsTweening(&moving));
    // A reference to the old panel: it reads empty once that scene is gone, even if the new
    // panel took the old one's address.
    const Ref<IconPanel> before(flow.panel());

    flow.panel().ClickRestart();
    EXPECT_FALSE(flow.engine.tweens().IsTweening(&moving));
    flow.Frames(1);
    EXPECT_FALSE(completed) << "killed, not completed";
    EXPECT_FALSE(before) << "a fresh scene";
    EXPECT_TRUE(IconPanel::instance);
    EXPECT_EQ(flow.levels().levelID, 3);
    // The first load found no StartLevel, reported a start and stored 3; the restart finds the two
    // numbers equal and reports a restart.
    EXPECT_EQ(flow.events().back(), "custom LevelRestart:Level_3");
}

}  // namespace
}  // namespace cl
