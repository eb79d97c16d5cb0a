// SPDX-License-Identifier: MIT
// SettingsShortcuts: the keys desktop players expect: Escape opens and closes the settings
// panel, R restarts the level at once (as the restart icon does), M switches sound off and on.
#pragma once

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

class SettingsShortcuts : public Component, public KeyHandler {
  public:
    // Acts through the scene's IconPanel; without one the keys do nothing.
    void OnKeyDown(Key key) override;
};

}  // namespace cl
