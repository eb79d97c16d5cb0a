// SPDX-License-Identifier: MIT
// CurrencyManager: the player's soft currency: its balance, stored after every change, and the
// currency label, which rolls up to a new balance over one second.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Text;

// The short number form of balances and prices: 12345 -> "12.34K", 1e6 -> "1.00M", with unit in
// front ("FREE!" and "INF" without it).
std::string CountToStr(double c, const std::string& unit);

class CurrencyManager : public Component {
  public:
    static inline thread_local Ref<CurrencyManager> instance;

    double count = 0.0;      // the balance
    double tempCount = 0.0;  // what the label shows, rising towards count
    // Part of the balance the label does not count in yet: a gift the player has not opened.
    double heldBack = 0.0;
    Ref<Text> coinText;  // the label of the object tagged "CurrencyText"
    double INCREASE_PER_SECOND = 20.0;
    std::string unit;
    // Called for each whole coin the label counts in as it rolls up (the scene plays a sound).
    std::function<void()> coinCounted;

    double GetCount() const { return count; }
    // The only way to change the balance; a negative amount spends (the label drops at once).
    void Add(float amount);
    // The label stops short of `amount` of the balance until Release; the balance is unchanged.
    void HoldBack(double amount);
    // The held part rolls in over one second, as a new amount does.
    void Release();
    std::string CountToStr(double c) const { return cl::CountToStr(c, unit); }

  protected:
    void Awake() override;   // singleton rule, loads the balance, finds the label
    void Update() override;  // roll-up, then the label
};

}  // namespace cl
