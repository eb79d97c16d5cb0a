#include "economy/UpgradeObject.hpp"

#include <algorithm>
#include <iostream>

#include "economy/CurrencyManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

std::string UpgradeEffectText(UpgradeType type, int amount) {
    const int shown = std::clamp(amount, 0, UpgradeManager::MaxAmount(type));
    if (type == UpgradeType::Attack) return "-" + std::to_string(shown) + " blocks per goal";
    return "+" + std::to_string(shown) + (shown == 1 ? " move" : " moves");
}

void UpgradeObject::Start() {
    RefreshUI();
}

void UpgradeObject::RefreshUI() {
    const UpgradeManager* manager = UpgradeManager::instance.Get();
    const UpgradeDetail d = manager ? manager->GetUpgradeDetail(type) : UpgradeDetail();
    const bool atCap = manager && manager->IsAtCap(type);
    const CurrencyManager* currency = CurrencyManager::instance.Get();

    if (Text* name = upgradeName.Get()) name->text = d.detail;
    if (Text* amount = amountText.Get()) amount->text = UpgradeEffectText(type, d.Amount());
    if (Text* price = currencyText.Get())
        price->text =
            atCap ? kMaxText
                  : (currency ? currency->CountToStr(d.currency) : CountToStr(d.currency, ""));
    if (GameObject* coin = currencyIcon.Get()) coin->SetActive(!atCap);
    if (Button* button = upgradeButton.Get())
        button->interactable = !atCap && manager && currency && currency->count >= d.currency;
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
