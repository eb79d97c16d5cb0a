// UpgradeObject: one upgrade button of the start overlay. It shows the upgrade's name, what the
// levels owned give now and the next price, is pressable exactly when the balance covers the
// price, and buys a level when pressed. At the upgrade's cap it shows "MAX" and sells nothing.
#pragma once

#include <string>

#include "economy/UpgradeType.hpp"
#include "economy/UpgradeUI.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Button;
class GameObject;
class Text;

// What an upgrade worth `amount` does now, as its button says it: "+2 moves" for Count,
// "-2 blocks per goal" for Attack. The amount is held to the upgrade's cap first.
std::string UpgradeEffectText(UpgradeType type, int amount);

class UpgradeObject : public Component, public UpgradeUI {
  public:
    static constexpr const char* kMaxText = "MAX";

    UpgradeType type = UpgradeType::Count;  // a scene setting: which upgrade this button buys
    Ref<Text> upgradeName;
    Ref<Text> levelText;   // optional; left as the scene wrote it
    Ref<Text> amountText;  // optional: the current effect
    Ref<Text> currencyText;
    Ref<Button> upgradeButton;
    Ref<GameObject> currencyIcon;  // optional: the coin by the price, hidden at the cap

    // Shows the record's name, effect and price and sets the button's interactable flag: on
    // exactly when the balance is at least the price, off at the cap.
    void RefreshUI() override;
    // The button's press: buys one level, then refreshes this button (the purchase refreshes
    // the others).
    void Upgrade();

  protected:
    void Start() override;  // RefreshUI
};

}  // namespace cl
