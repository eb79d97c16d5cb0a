// SPDX-License-Identifier: MIT
// SettingsShortcuts: the keys desktop players expect: Escape opens and closes the settings
// panel, R restarts the level (as the restart icon does), M switches sound off and on. Once a move
// has been made, R asks first and restarts on a second R within 1.5 s, so keys hit by mistake
// do not throw an attempt away.
#pragma once

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

class FlashText;

class SettingsShortcuts : public Component, public KeyHandler {
  public:
    static constexpr float kConfirmSeconds = 1.5f;
    static constexpr const char* kConfirmText = TrMark("Press R again to restart the level");

    Ref<FlashText> hint;  // scene: where "press R again" shows; without one R asks silently

    // Acts through the scene's IconPanel; without one the keys do nothing.
    void OnKeyDown(Key key) override;

  private:
    double askedAt_ = -1.0;  // game time of the R that asked; negative when none is pending
};

}  // namespace cl
