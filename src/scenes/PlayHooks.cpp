// SPDX-License-Identifier: MIT
#include "scenes/PlayHooks.hpp"

#include "board/Feedback.hpp"
#include "board/GridManager.hpp"
#include "board/UpgradesInPlay.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "economy/UpgradeObject.hpp"
#include "flow/GameManager.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "screens/UIManager.hpp"

namespace cl {

// Connects managers to the board, screens and sounds by storing callbacks in them. The managers
// and buttons are searched for during this call, so they must exist by then, while the grid, UI
// and audio singletons are fetched when a callback runs and skipped if absent. The purchase
// callback keeps a reference to the scene, which must outlive it. Call this once per scene, as
// each call adds another click listener to the buttons.
void InstallPlayHooks(Scene& scene) {
    if (GameManager* game = scene.FindObjectOfType<GameManager>()) {
        LevelHooks& hooks = game->hooks;
        hooks.levelEnded = [] {
            if (GridManager* grid = GridManager::instance.Get()) grid->HideHand();
        };
        hooks.showFailScreen = [] {
            if (UIManager* ui = UIManager::instance.Get()) ui->SetFailPanel();
        };
        hooks.showWinScreen = [](float total, ScorePanel panel) {
            if (UIManager* ui = UIManager::instance.Get()) ui->SetWinPanel(total, panel);
        };
        hooks.currencyEffect = [](glm::vec3 from) {
            if (UIManager* ui = UIManager::instance.Get()) ui->CurrencyCollectedEffect(from);
        };
        hooks.showGift = [](int amount) {
            if (UIManager* ui = UIManager::instance.Get()) ui->ShowGift(amount);
        };
    }
    if (UpgradeManager* upgrades = scene.FindObjectOfType<UpgradeManager>()) {
        upgrades->upgradesChanged = [] {
            if (UIManager* ui = UIManager::instance.Get()) ui->RefreshUpgradeUIs();
        };
        // A purchase shows at once on the board about to be played.
        upgrades->purchased = [&scene](UpgradeType type, int before, int after) {
            PlaySoundIfIdle(&AudioManager::purchaseSound);
            // The button bought from swells once, so the purchase is seen as well as heard.
            for (UpgradeObject* button : scene.FindObjectsOfType<UpgradeObject>())
                if (button->type == type) {
                    Transform& t = button->transform();
                    TweenEngine& tweens = button->tweens();
                    // A second purchase may come while the button is still swelling. Stopping the
                    // old tween and resetting the scale to 1 first makes each swell start from the
                    // normal size, instead of from, say, 1.06. The swell takes 0.1 s up and 0.15 s
                    // back, the return being started by the first tween's completion.
                    tweens.Kill(&t);
                    t.localScale = glm::vec3(1.0f);
                    tweens.Scale(t, glm::vec3(1.12f), 0.1f).OnComplete([&tweens, &t] {
                        tweens.Scale(t, glm::vec3(1.0f), 0.15f);
                    });
                }
            if (GridManager* grid = GridManager::instance.Get())
                ApplyUpgradeChange(*grid, type, before, after);
        };
    }
    if (CurrencyManager* currency = scene.FindObjectOfType<CurrencyManager>())
        currency->coinCounted = [] { PlaySoundIfIdle(&AudioManager::coinSound); };
    // Every button of the scene clicks when pressed, whatever it does.
    for (Button* button : scene.FindObjectsOfType<Button>(true))
        button->AddPersistentListener([] {
            if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonClick();
        });
}

}  // namespace cl
