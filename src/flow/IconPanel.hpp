// SPDX-License-Identifier: MIT
// IconPanel: the icons of the in-game screen: restart, the settings panel, and the sound,
// vibration and colour-vision switches, whose choices live in the store and are applied at every
// scene load.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class GameObject;
class Image;

class IconPanel : public Component {
  public:
    static inline thread_local Ref<IconPanel> instance;

    bool audioMuted = false;      // sound is off
    bool vibrationMuted = false;  // vibration is off; HapticManager asks
    bool colorVision = false;     // every colour also carries its glyph; the glyphs ask
    Ref<GameObject> settingsPanel;
    Ref<Image> audioIcon;
    Ref<Image> vibrationIcon;
    Ref<Image> colorVisionIcon;
    glm::vec4 activeColor{1.0f};                         // an icon whose function is on (RGBA)
    glm::vec4 deactiveColor{0.55f, 0.55f, 0.58f, 1.0f};  // an icon whose function is off

    // Abandons the attempt: kills every tween without completing it and loads scene 0, which
    // reports a restart of the same level (or starts the next one after a win).
    void ClickRestart();
    // Shows the settings panel when hidden, hides it when shown.
    void ClickSettings();
    // Switches sound off or on: the master volume (0 or 1), the icon's colour and "AudioMute".
    void ClickAudio();
    // Switches vibration off or on: the flag, the icon's colour and "VibMute".
    void ClickVibration();
    // Switches colour vision on or off: the flag, the icon's colour and "ColorVision".
    void ClickColorVision();

  protected:
    // Singleton rule, then the stored switches. The master volume outlives scene loads, so it
    // is set either way: after a reset or a reload made while muted the game would otherwise
    // stay silent while the icon says sound is on.
    void Awake() override;
};

}  // namespace cl
