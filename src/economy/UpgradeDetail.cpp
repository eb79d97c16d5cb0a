// SPDX-License-Identifier: MIT
#include "economy/UpgradeDetail.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace cl {

namespace {

// Computes upgrade amounts and prices in 64-bit integers before narrowing them; an amount of
// 100000 x 30000 is therefore pinned to the int maximum instead of overflowing.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int UpgradeDetail::Amount() const {
    return ClampToInt(static_cast<std::int64_t>(amountPerLevel) * level);
}

float PriceAfterPurchase(int currencyPerLevel, int levelBefore) {
    // Both factors fit in 32 bits, so their 64-bit product cannot overflow.
    const std::int64_t next = static_cast<std::int64_t>(levelBefore) + 1;
    return static_cast<float>(static_cast<std::int64_t>(currencyPerLevel) * next);
}

float RulePrice(int currencyPerLevel, int levelOwned) {
    // Agrees with the price stored at purchase: with a base of 50, three owned levels become
    // levelBefore 2 and give 150.
    return PriceAfterPurchase(currencyPerLevel, std::max(levelOwned, 1) - 1);
}

}  // namespace cl
