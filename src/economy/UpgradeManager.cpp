// SPDX-License-Identifier: MIT
#include "economy/UpgradeManager.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "economy/CurrencyManager.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"

namespace cl {

// Applies owned upgrades to a level's move limit and goal targets, and handles buying them. The
// store holds the levels and prices, and the records in `upgrades` mirror them, so a purchase
// writes to the store first and then reloads every record. Level code asks through the static
// functions, which hand back the plain level values when no manager exists. The caps are applied
// both when an amount is used and when a purchase is tried.
int UpgradedMoveLimit(int levelMove, int countAmount) {
    const int extra = std::clamp(countAmount, 0, UpgradeManager::kMaxExtraMoves);
    // Compares by subtraction, because adding first could overflow before the test.
    if (levelMove > std::numeric_limits<int>::max() - extra) return std::numeric_limits<int>::max();
    return levelMove + extra;
}

int UpgradedGoalTarget(int catalogueTarget, int attackAmount) {
    // A target of zero or less has nothing to reduce and is returned as it is.
    if (catalogueTarget <= 0) return catalogueTarget;
    const int reduction = std::clamp(attackAmount, 0, UpgradeManager::kMaxGoalReduction);
    // Halving first and adding the remainder avoids the overflow that target + 1 could cause; 15
    // gives 7 + 1 = 8, the lowest that target can go.
    const int floor = catalogueTarget / 2 + catalogueTarget % 2;  // half, rounded up
    return std::max(catalogueTarget - reduction, floor);
}

void UpgradeManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    RefreshUpgrades();
}

std::string UpgradeManager::GetPrefName(UpgradeType type) {
    return "Upgrade_" + UpgradeTypeName(type);
}

void UpgradeManager::RefreshUpgrades() {
    const Store& store = this->store();
    for (UpgradeDetail& record : upgrades) {
        const std::string key = GetPrefName(record.type);
        // A negative stored level is read as 0, so amounts and prices never count from below zero.
        record.level = std::max(store.GetInt(key, 0), 0);
        const float fallback = RulePrice(record.currencyPerLevel, record.level);
        // An absent price means the first purchase, which costs the base. The rule's price steps
        // in only when the stored one is negative or not finite.
        const float price =
            store.GetFloat(key + "_Currency", static_cast<float>(record.currencyPerLevel));
        record.currency = std::isfinite(price) && price >= 0.0f ? price : fallback;
    }
}

UpgradeDetail UpgradeManager::GetUpgradeDetail(UpgradeType type) const {
    for (const UpgradeDetail& record : upgrades)
        if (record.type == type) return record;
    // The default record has level 0 and adds 0 per level, so an upgrade without a record leaves
    // limits and targets unchanged.
    return UpgradeDetail();
}

int UpgradeManager::GetUpgradeLevel(UpgradeType type) const {
    return GetUpgradeDetail(type).level;
}

int UpgradeManager::GetUpgradeAmount(UpgradeType type) const {
    return GetUpgradeDetail(type).Amount();
}

int UpgradeManager::MaxAmount(UpgradeType type) {
    return type == UpgradeType::Count ? kMaxExtraMoves : kMaxGoalReduction;
}

bool UpgradeManager::IsAtCap(UpgradeType type) const {
    const UpgradeDetail d = GetUpgradeDetail(type);
    // A record whose levels add nothing never reaches a cap (the all-zero record included).
    return d.amountPerLevel > 0 && d.Amount() >= MaxAmount(type);
}

// Every refusal comes before the first write, so a refused purchase changes neither the store nor
// the balance.
void UpgradeManager::IncreaseUpgrade(UpgradeType type) {
    const std::string name = UpgradeTypeName(type);
    const auto found = std::find_if(upgrades.begin(), upgrades.end(),
                                    [type](const UpgradeDetail& r) { return r.type == type; });
    if (found == upgrades.end()) {
        std::cerr << "chromalift: no upgrade record for " << name << "; nothing bought\n";
        return;
    }
    if (IsAtCap(type)) {
        std::cerr << "chromalift: upgrade " << name << " is at its cap; nothing bought\n";
        return;
    }
    CurrencyManager* currency = CurrencyManager::instance.Get();
    if (!currency) {
        std::cerr << "chromalift: no currency manager to pay for upgrade " << name << "\n";
        return;
    }
    // Taken before anything changes: the next price counts from the level before the purchase.
    const UpgradeDetail d = *found;
    // At the int maximum the level stays put, since adding one would overflow.
    const int nextLevel = d.level == std::numeric_limits<int>::max() ? d.level : d.level + 1;
    store().SetInt(GetPrefName(type), nextLevel);
    // A negative amount is a spend. The price comes from the copy, as the reload below replaces
    // the record's price with the next one.
    currency->Add(-d.currency);
    OldCurrencyCalculation(d);
    RefreshEveryting();
    // Called after the reload, so the copy still gives the old amount while the lookup gives the
    // new one.
    if (purchased) purchased(type, d.Amount(), GetUpgradeAmount(type));
}

void UpgradeManager::OldCurrencyCalculation(const UpgradeDetail& upgradeDetail) {
    // Takes the level from before the purchase: with a base of 100, buying the first level stores
    // 100 again, the second stores 200 and the third 300.
    store().SetFloat(GetPrefName(upgradeDetail.type) + "_Currency",
                     PriceAfterPurchase(upgradeDetail.currencyPerLevel, upgradeDetail.level));
}

void UpgradeManager::RefreshEveryting() {
    RefreshUpgrades();
    // A scene without screens has no other buttons to refresh; the pressed one refreshes itself.
    if (upgradesChanged) upgradesChanged();
}

int UpgradeManager::MoveLimitFor(int levelMove) {
    const UpgradeManager* manager = instance.Get();
    return manager ? UpgradedMoveLimit(levelMove, manager->GetUpgradeAmount(UpgradeType::Count))
                   : levelMove;
}

int UpgradeManager::GoalTargetFor(int catalogueTarget) {
    const UpgradeManager* manager = instance.Get();
    return manager
               ? UpgradedGoalTarget(catalogueTarget, manager->GetUpgradeAmount(UpgradeType::Attack))
               : catalogueTarget;
}

}  // namespace cl
