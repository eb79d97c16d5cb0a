// SPDX-License-Identifier: MIT
// UpgradeUI: what the screen manager asks of an upgrade button after a purchase. The upgrade
// button component implements it; the manager finds the buttons by their "UpgradeObject" tag.
#pragma once

namespace cl {

class UpgradeUI {
  public:
    virtual ~UpgradeUI() = default;
    // Shows the upgrade's name and price anew and enables the button when the price is affordable.
    virtual void RefreshUI() = 0;
};

}  // namespace cl
