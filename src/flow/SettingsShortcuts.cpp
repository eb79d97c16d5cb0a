// SPDX-License-Identifier: MIT
#include "flow/SettingsShortcuts.hpp"

#include "flow/GameManager.hpp"
#include "flow/IconPanel.hpp"
#include "platform/FrameTime.hpp"
#include "platform/ui/FlashText.hpp"

namespace cl {

// Passes keys on as clicks on the scene's IconPanel, holding back R while an attempt with moves is
// unfinished.
void SettingsShortcuts::OnKeyDown(Key key) {
    IconPanel* panel = IconPanel::instance.Get();
    if (!panel) return;
    switch (key) {
        case Key::Escape:
            panel->ClickSettings();
            break;
        case Key::R: {
            const GameManager* game = GameManager::instance.Get();
            const bool attemptAtStake = game && !game->finished && game->moveCount > 0;
            const double now = frameTime().time;
            // An R at 10.0 asks; another at 11.4 restarts, but one at 11.6 asks afresh.
            if (attemptAtStake && !(askedAt_ >= 0.0 && now - askedAt_ <= kConfirmSeconds)) {
                askedAt_ = now;
                if (FlashText* flash = hint.Get()) flash->Show(Tr(kConfirmText), kConfirmSeconds);
                break;
            }
            // Clears the question, so the next attempt has to be asked about anew.
            askedAt_ = -1.0;
            panel->ClickRestart();
            break;
        }
        case Key::M:
            panel->ClickAudio();
            break;
        default:
            break;
    }
}

}  // namespace cl
