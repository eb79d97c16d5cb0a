// SPDX-License-Identifier: MIT
#include "flow/IconPanel.hpp"

#include <iostream>

#include "flow/LevelInProgress.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Image.hpp"

namespace cl {

namespace {

// Restores the stored sound, vibration and colour-vision choices when the scene loads and lets the
// icons flip them. Each switch changes its flag first, then derives the icon's colour and the
// stored 1 or 0 from it, so the next Awake reads back the same state. Restart discards the attempt
// and reloads the scene, while the settings button only toggles its panel.
constexpr const char* kAudioKey = "AudioMute";
constexpr const char* kVibrationKey = "VibMute";
constexpr const char* kColorVisionKey = "ColorVision";

// An icon reference may be empty; the switch then still works, just without a picture to recolour.
void Paint(const Ref<Image>& icon, glm::vec4 color) {
    if (Image* image = icon.Get()) image->color = color;
}

}  // namespace

void IconPanel::Awake() {
    // An instance that fails the claim stops here, before it touches the master volume or the
    // store.
    if (!ClaimSingleton(instance, *this)) return;
    Store& store = this->store();
    if (store.GetInt(kAudioKey, 0) == 1) {
        audioMuted = true;
        audio().SetMasterVolume(0.0f);
        Paint(audioIcon, deactiveColor);
        store.SetInt(kAudioKey, 1);
    } else {
        audio().SetMasterVolume(1.0f);
    }
    if (store.GetInt(kVibrationKey, 0) == 1) {
        vibrationMuted = true;
        Paint(vibrationIcon, deactiveColor);
        store.SetInt(kVibrationKey, 1);
    }
    // Off unless chosen: its icon shows the off colour until then.
    colorVision = store.GetInt(kColorVisionKey, 0) == 1;
    Paint(colorVisionIcon, colorVision ? activeColor : deactiveColor);
}

void IconPanel::ClickRestart() {
    // Killed, not completed: no completion step of this attempt may run into the next one.
    tweens().KillAll();
    // Done before the load, because a position still in the store could be resumed by the next
    // scene instead of a fresh start.
    ForgetLevelInProgress(store());
    engine().LoadScene(0);
}

void IconPanel::ClickSettings() {
    GameObject* panel = settingsPanel.Get();
    if (!panel) {
        std::cerr << "chromalift: no settings panel to show\n";
        return;
    }
    panel->SetActive(!panel->activeSelf());
}

void IconPanel::ClickAudio() {
    audioMuted = !audioMuted;
    audio().SetMasterVolume(audioMuted ? 0.0f : 1.0f);
    Paint(audioIcon, audioMuted ? deactiveColor : activeColor);
    store().SetInt(kAudioKey, audioMuted ? 1 : 0);
}

void IconPanel::ClickColorVision() {
    colorVision = !colorVision;
    Paint(colorVisionIcon, colorVision ? activeColor : deactiveColor);
    engine().store().SetInt(kColorVisionKey, colorVision ? 1 : 0);
}

void IconPanel::ClickVibration() {
    vibrationMuted = !vibrationMuted;
    Paint(vibrationIcon, vibrationMuted ? deactiveColor : activeColor);
    store().SetInt(kVibrationKey, vibrationMuted ? 1 : 0);
}

}  // namespace cl
