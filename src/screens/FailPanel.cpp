#include "screens/FailPanel.hpp"

#include <iostream>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace cl {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void FailPanel::OnEnable() {
    // Without a currency manager there is nothing to pay with.
    const CurrencyManager* currency = CurrencyManager::instance.Get();
    if (!currency || currency->count < kContinuePrice) canContinue = false;
    StartRoutine(PanelAnimation());
}

Routine FailPanel::PanelAnimation() {
    SetShown(backgroundObj, true);
    co_await WaitSeconds(0.2f);
    SetShown(topTextObj, true);
    co_await WaitSeconds(0.3f);
    SetShown(nextObj, true);
    if (isContinueActive && canContinue) SetShown(continueObj, true);
}

void FailPanel::Continue() {
    // One continue per level: a second call (a double press, a stale binding) must not charge
    // again or grant more moves.
    if (!canContinue) return;
    const LevelManager* levels = LevelManager::instance.Get();
    engine().analytics().CustomEvent("Use_Continue:Level_" +
                                     std::to_string(levels ? levels->levelID : 0));
    canContinue = false;
    SetShown(backgroundObj, false);
    SetShown(topTextObj, false);
    SetShown(nextObj, false);
    SetShown(continueObj, false);
    if (CurrencyManager* currency = CurrencyManager::instance.Get())
        currency->Add(-static_cast<float>(kContinuePrice));
    if (GameManager* game = GameManager::instance.Get()) {
        game->Continue();
    } else {
        std::cerr << "chromalift: no game manager; the continue grants no moves\n";
    }
    gameObject().SetActive(false);
}

}  // namespace cl
