// SPDX-License-Identifier: MIT
#include "economy/UpgradeObject.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "economy/CurrencyManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Puts an upgrade's record into the words of its button and serves the button's taps. RefreshUI
// takes the record and the balance afresh from the two managers, fills in whichever widgets the
// scene has wired, and sets the interactable flag. That flag splits the taps: OnPointerDown
// answers only while it is off, and Upgrade passes a purchase to the manager and then refreshes.
// The text functions hold amounts between 0 and the type's cap, so no text shows more than play
// gives.
std::string UpgradeEffectText(UpgradeType type, int amount) {
    const int shown = std::clamp(amount, 0, UpgradeManager::MaxAmount(type));
    if (type == UpgradeType::Attack) return TrN("-%d block per goal", "-%d blocks per goal", shown);
    return TrN("+%d move", "+%d moves", shown);
}

std::string UpgradeOfferText(const UpgradeDetail& d, bool atCap, const std::string& price) {
    if (atCap) return Tr("all bought");
    // The last level before the cap may add less than a whole step.
    const int now = std::clamp(d.Amount(), 0, UpgradeManager::MaxAmount(d.type));
    UpgradeDetail bought = d;
    // At the largest int the level stays put, since adding 1 would overflow; the step then comes
    // out as 0.
    if (bought.level < std::numeric_limits<int>::max()) ++bought.level;
    const int next = std::clamp(bought.Amount(), 0, UpgradeManager::MaxAmount(d.type));
    // With 2 per level and a cap of 5, level 2 has 4 and level 3 would have 6, held to 5, so the
    // offer reads 1 and not 2.
    const int step = next - now;
    if (d.type == UpgradeType::Attack)
        return TrN("-%d block per goal for %s", "-%d blocks per goal for %s", step, {price});
    return TrN("+%d move for %s", "+%d moves for %s", step, {price});
}

std::string UpgradeOwnedText(const UpgradeDetail& d) {
    if (d.Amount() <= 0) return Tr("none yet");
    // Short enough for one line of the button's bottom row.
    const int owned = std::clamp(d.Amount(), 0, UpgradeManager::MaxAmount(d.type));
    if (d.type == UpgradeType::Attack)
        return TrN("owned -%d per goal", "owned -%d per goal", owned);
    return TrN("owned +%d move", "owned +%d moves", owned);
}

std::string NotEnoughCoinsText(double balance, float price) {
    if (balance >= price) return "";
    double missing = static_cast<double>(price) - balance;
    // A damaged store's absurd debt (or no number at all) is held to a size a long long takes.
    if (!(missing <= 1e15)) missing = 1e15;
    // Rounding up keeps the answer from asking too little: a balance of 19.5 against a price of 60
    // lacks 40.5 and reads 41.
    const auto coins = static_cast<long long>(std::ceil(missing));
    return TrN("Not enough coins: %d more", "Not enough coins: %d more", coins);
}

void UpgradeObject::Start() {
    RefreshUI();
}

void UpgradeObject::RefreshUI() {
    const UpgradeManager* manager = UpgradeManager::instance.Get();
    // Without a manager an empty record stands in, and the button ends up disabled below.
    const UpgradeDetail d = manager ? manager->GetUpgradeDetail(type) : UpgradeDetail();
    const bool atCap = manager && manager->IsAtCap(type);
    const CurrencyManager* currency = CurrencyManager::instance.Get();

    if (Text* name = upgradeName.Get()) name->text = Tr(d.detail);
    const std::string priceText =
        currency ? currency->CountToStr(d.currency) : CountToStr(d.currency, "");
    if (Text* price = currencyText.Get()) price->text = atCap ? Tr(kMaxText) : priceText;
    if (Text* offer = offerText.Get()) offer->text = UpgradeOfferText(d, atCap, priceText);
    if (Text* owned = ownedText.Get()) owned->text = UpgradeOwnedText(d);
    if (GameObject* coin = currencyIcon.Get()) coin->SetActive(!atCap);
    if (Button* button = upgradeButton.Get())
        button->interactable = !atCap && manager && currency && currency->count >= d.currency;
}

void UpgradeObject::OnPointerDown(const PointerEvent&) {
    const Button* button = upgradeButton.Get();
    FlashText* message = notice.Get();
    // An enabled button handles its own press, so a message here would talk over a purchase.
    if (!button || button->interactable || !message) return;
    const UpgradeManager* manager = UpgradeManager::instance.Get();
    const CurrencyManager* currency = CurrencyManager::instance.Get();
    if (!manager || !currency) return;
    if (manager->IsAtCap(type)) {
        message->Show(Tr("All of it is bought already"));
        return;
    }
    const std::string refusal =
        NotEnoughCoinsText(currency->count, manager->GetUpgradeDetail(type).currency);
    // If the balance covers the price by now although the flag is still off, the text is empty and
    // nothing is shown.
    if (!refusal.empty()) message->Show(refusal);
}

void UpgradeObject::Upgrade() {
    if (UpgradeManager* manager = UpgradeManager::instance.Get()) {
        manager->IncreaseUpgrade(type);
    } else {
        std::cerr << "chromalift: no upgrade manager to buy " << UpgradeTypeName(type) << "\n";
    }
    RefreshUI();
}

}  // namespace cl
