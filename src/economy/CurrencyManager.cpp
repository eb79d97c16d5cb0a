// SPDX-License-Identifier: MIT
#include "economy/CurrencyManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

#include "platform/FrameTime.hpp"
#include "platform/Scene.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

namespace {

constexpr const char* kCurrencyKey = "Currency";

// One row of the short form from a million on: the power P, P / 100 (both as the nearest 64-bit
// floats of the decimal powers, so written as literals, never computed) and the suffix.
struct Magnitude {
    double power;
    double hundredth;
    const char* suffix;
};

// Largest first, so the first row with power <= c is the one with P <= c < 1000 P.
constexpr Magnitude kMagnitudes[] = {
    {1e105, 1e103, "LL"}, {1e102, 1e100, "ll"}, {1e99, 1e97, "KK"}, {1e96, 1e94, "kk"},
    {1e93, 1e91, "JJ"},   {1e90, 1e88, "jj"},   {1e87, 1e85, "II"}, {1e84, 1e82, "ii"},
    {1e81, 1e79, "HH"},   {1e78, 1e76, "hh"},   {1e75, 1e73, "GG"}, {1e72, 1e70, "gg"},
    {1e69, 1e67, "FF"},   {1e66, 1e64, "ff"},   {1e63, 1e61, "EE"}, {1e60, 1e58, "ee"},
    {1e57, 1e55, "DD"},   {1e54, 1e52, "dd"},   {1e51, 1e49, "CC"}, {1e48, 1e46, "cc"},
    {1e45, 1e43, "BB"},   {1e42, 1e40, "bb"},   {1e39, 1e37, "AA"}, {1e36, 1e34, "aa"},
    {1e33, 1e31, "g"},    {1e30, 1e28, "C"},    {1e27, 1e25, "G"},  {1e24, 1e22, "D"},
    {1e21, 1e19, "N"},    {1e18, 1e16, "Q"},    {1e15, 1e13, "q"},  {1e12, 1e10, "T"},
    {1e9, 1e7, "B"},      {1e6, 1e4, "M"},
};

// The whole part, toward zero; a balance beyond the 64-bit integer range (only reachable through
// absurd spends) pins to its end rather than overflowing.
std::int64_t WholePart(double value) {
    constexpr double kMin = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value <= kMin) return std::numeric_limits<std::int64_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

// W "." two digits suffix, the fraction F in [0, 100) given before truncation.
std::string Shortened(std::int64_t whole, double fraction, const char* suffix) {
    const std::int64_t digits = WholePart(fraction);
    return std::to_string(whole) + "." + (fraction < 10 ? "0" : "") + std::to_string(digits) +
           suffix;
}

}  // namespace

std::string CountToStr(double c, const std::string& unit) {
    if (std::isnan(c) || c >= 1e108) return "INF";
    if (c < 10000) {
        if (c == 0.0001) return Tr("FREE!");
        return unit + std::to_string(WholePart(c));
    }
    if (c < 1000000) {
        const std::int64_t thousands = WholePart(c) / 1000;
        return unit + Shortened(thousands, std::fmod(c, 1000.0) / 10.0, "K");
    }
    for (const Magnitude& row : kMagnitudes) {
        if (c < row.power) continue;
        return unit + Shortened(WholePart(c / row.power), std::fmod(c, row.power) / row.hundredth,
                                row.suffix);
    }
    return "INF";  // not reached: every c from 1e6 to below 1e108 has a row
}

void CurrencyManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    count = VorletHelper::StoreGetDouble(store(), kCurrencyKey, 0.0);
    if (GameObject* label = scene().FindWithTag("CurrencyText"))
        coinText = Ref<Text>(label->GetComponent<Text>());
    if (!coinText)
        std::cerr << "chromalift: no currency label (an object tagged \"CurrencyText\" with a "
                     "Text); the balance is kept but not shown\n";
    tempCount = count;
    if (coinText) coinText->text = CountToStr(tempCount);
}

void CurrencyManager::Update() {
    const double shown = count - heldBack;
    if (tempCount < shown) {
        const double before = std::floor(tempCount);
        tempCount += INCREASE_PER_SECOND * frameTime().deltaTime;
        // Never show more than the player has: the last frame of a climb lands on the balance.
        if (tempCount > shown) tempCount = shown;
        if (std::floor(tempCount) > before && coinCounted) coinCounted();
    }
    if (coinText) coinText->text = CountToStr(tempCount);
}

void CurrencyManager::Add(float amount) {
    if (!std::isfinite(amount)) {
        // One bad caller must not turn the stored balance into a text that no longer counts.
        std::cerr << "chromalift: refused a currency change that is not a finite number\n";
        return;
    }
    count += static_cast<double>(amount);
    VorletHelper::StoreSetDouble(store(), kCurrencyKey, count);
    if (amount < 0) {
        tempCount = count - heldBack;
    } else {
        INCREASE_PER_SECOND = count - heldBack - tempCount;
    }
}

void CurrencyManager::HoldBack(double amount) {
    if (!std::isfinite(amount) || amount <= 0.0) return;
    heldBack += amount;
    if (tempCount > count - heldBack) tempCount = count - heldBack;
    INCREASE_PER_SECOND = std::max(count - heldBack - tempCount, 0.0);
}

void CurrencyManager::Release() {
    if (heldBack <= 0.0) return;
    heldBack = 0.0;
    INCREASE_PER_SECOND = count - tempCount;
}

}  // namespace cl
