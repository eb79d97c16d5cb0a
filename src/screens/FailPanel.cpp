// SPDX-License-Identifier: MIT
#include "screens/FailPanel.hpp"

#include <cmath>
#include <iostream>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/AudioManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/GameObject.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

std::string NoContinueReason(bool continueUsed, double balance) {
    if (continueUsed) return Tr("No second continue:\neach level allows one.");
    if (balance >= FailPanel::kContinuePrice) return "";
    // Whole coins, rounded up, so "1 more" never means a fraction is missing.
    // A damaged store's absurd debt (or no number at all) is held to a size a long long takes.
    double missing = FailPanel::kContinuePrice - balance;
    if (!(missing <= 1e15)) missing = 1e15;
    const auto coins = static_cast<long long>(std::ceil(missing));
    // The price is always 50, so only the missing count picks a plural form.
    return TrN("A continue costs %2$s coins:\n%1$d more needed.",
               "A continue costs %2$s coins:\n%1$d more needed.", coins,
               {std::to_string(static_cast<int>(FailPanel::kContinuePrice))});
}

void FailPanel::OnEnable() {
    // Without a currency manager there is nothing to pay with.
    const CurrencyManager* currency = CurrencyManager::instance.Get();
    if (!currency || currency->count < kContinuePrice) canContinue = false;
    if (AudioManager* audio = AudioManager::instance.Get()) PlayIfIdle(audio->failSound);
    StartRoutine(PanelAnimation());
}

Routine FailPanel::PanelAnimation() {
    SetShown(backgroundObj, true);
    co_await WaitSeconds(0.2f);
    SetShown(topTextObj, true);
    co_await WaitSeconds(0.3f);
    SetShown(nextObj, true);
    if (!isContinueActive) co_return;
    if (canContinue) {
        SetShown(continueObj, true);
    } else if (Text* reason = reasonText.Get()) {
        const CurrencyManager* currency = CurrencyManager::instance.Get();
        reason->text = NoContinueReason(continued_, currency ? currency->count : 0.0);
        reason->gameObject().SetActive(!reason->text.empty());
    }
}

void FailPanel::Continue() {
    // One continue per level: a second call (a double press, a stale binding) must not charge
    // again or grant more moves.
    if (!canContinue) return;
    const LevelManager* levels = LevelManager::instance.Get();
    analytics().CustomEvent("Use_Continue:Level_" + std::to_string(levels ? levels->levelID : 0));
    canContinue = false;
    continued_ = true;
    if (Text* reason = reasonText.Get()) reason->gameObject().SetActive(false);
    SetShown(backgroundObj, false);
    SetShown(topTextObj, false);
    SetShown(nextObj, false);
    SetShown(continueObj, false);
    if (CurrencyManager* currency = CurrencyManager::instance.Get())
        currency->Add(-static_cast<float>(kContinuePrice));
    if (AudioManager* audio = AudioManager::instance.Get()) PlayIfIdle(audio->purchaseSound);
    if (GameManager* game = GameManager::instance.Get()) {
        game->Continue();
    } else {
        std::cerr << "chromalift: no game manager; the continue grants no moves\n";
    }
    gameObject().SetActive(false);
}

}  // namespace cl
