// SPDX-License-Identifier: MIT
// UpgradeDetail: one upgrade's record, a plain value copied wherever it goes: its kind, the level
// owned, its button name, the amount a level adds and the price rule's base, and the next price.
// The price rule lives beside it.
#pragma once

#include <string>

#include "economy/UpgradeType.hpp"

namespace cl {

struct UpgradeDetail {
    UpgradeType type = UpgradeType::Count;
    int level = 0;             // levels owned; from the store
    std::string detail;        // the name on the upgrade's button; a scene setting
    int amountPerLevel = 0;    // a scene setting: level L is worth amountPerLevel x L
    int currencyPerLevel = 0;  // a scene setting: the base p of the prices p, p, 2p, 3p ...
    float currency = 0.0f;     // the price of the next purchase; from the store

    // amountPerLevel x level, held to the int range.
    int Amount() const;
};

// The price stored after buying one level on top of levelBefore: currencyPerLevel x
// (levelBefore + 1), multiplied as integers (without overflow) and then made a float.
float PriceAfterPurchase(int currencyPerLevel, int levelBefore);

// The price the rule gives while `levelOwned` levels are owned: p for 0 and 1, then L x p. The
// fallback for a stored price that is not a usable number.
float RulePrice(int currencyPerLevel, int levelOwned);

}  // namespace cl
