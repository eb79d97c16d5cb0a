// SPDX-License-Identifier: MIT
#include "flow/SettingsShortcuts.hpp"

#include "flow/IconPanel.hpp"

namespace cl {

void SettingsShortcuts::OnKeyDown(Key key) {
    IconPanel* panel = IconPanel::instance.Get();
    if (!panel) return;
    switch (key) {
        case Key::Escape:
            panel->ClickSettings();
            break;
        case Key::R:
            panel->ClickRestart();
            break;
        case Key::M:
            panel->ClickAudio();
            break;
        default:
            break;
    }
}

}  // namespace cl
