// SPDX-License-Identifier: MIT
// UpgradeObject: one upgrade button of the start overlay. It shows the upgrade's name and the next
// price, what the next purchase gives and what the player has, is pressable exactly when the
// balance covers the price, and buys a level when pressed. A tap it cannot serve says why, briefly.
// At the upgrade's cap it shows "MAX" and sells nothing.
#pragma once

#include <string>

#include "economy/UpgradeType.hpp"
#include "economy/UpgradeUI.hpp"
#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

class Button;
class FlashText;
class GameObject;
class Text;
struct UpgradeDetail;

// What an upgrade worth `amount` does, as its button says it: "+2 moves" for Count, "-2 blocks
// per goal" for Attack. The amount is held to the upgrade's cap first.
std::string UpgradeEffectText(UpgradeType type, int amount);
// What the next purchase of d gives and costs: "+1 move for 60"; at the cap, "all bought".
std::string UpgradeOfferText(const UpgradeDetail& d, bool atCap, const std::string& price);
// What the player has of d, on one line: "owned +2 moves", or "none yet" before the first purchase.
std::string UpgradeOwnedText(const UpgradeDetail& d);
// The answer to a tap on an upgrade that balance cannot buy: "Not enough coins: 40 more" (whole
// coins, rounded up). Empty when the balance covers the price.
std::string NotEnoughCoinsText(double balance, float price);

class UpgradeObject : public Component, public UpgradeUI, public PointerHandler {
  public:
    static constexpr const char* kMaxText = TrMark("MAX");

    UpgradeType type = UpgradeType::Count;  // a scene setting: which upgrade this button buys
    Ref<Text> upgradeName;
    Ref<Text> levelText;   // optional; left as the scene wrote it
    Ref<Text> amountText;  // optional; left as the scene wrote it
    Ref<Text> currencyText;
    Ref<Text> offerText;    // optional: what the next purchase gives, and for how much
    Ref<Text> ownedText;    // optional: what the player has
    Ref<FlashText> notice;  // optional: where a refused tap says why
    Ref<Button> upgradeButton;
    Ref<GameObject> currencyIcon;  // optional: the coin by the price, hidden at the cap

    // Shows the record's name, effect and price and sets the button's interactable flag: on
    // exactly when the balance is at least the price, off at the cap.
    void RefreshUI() override;
    // The button's press: buys one level, then refreshes this button (the purchase refreshes
    // the others).
    void Upgrade();

    // A press the button does not take (it is not interactable): says why on the notice.
    void OnPointerDown(const PointerEvent& event) override;

  protected:
    void Start() override;  // RefreshUI
};

}  // namespace cl
