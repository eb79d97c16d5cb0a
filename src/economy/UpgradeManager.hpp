// SPDX-License-Identifier: MIT
// UpgradeManager: the upgrades of the play scene with their stored levels and prices, the
// purchase, and what the levels change in play: extra moves (Count) and smaller goal targets
// (Attack), each with a cap beyond which a purchase would buy nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/UpgradeDetail.hpp"
#include "economy/UpgradeType.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

// The move limit of a level with `levelMove` moves when the Count upgrade is worth
// `countAmount`: at most kMaxExtraMoves more, never fewer, without overflow.
int UpgradedMoveLimit(int levelMove, int countAmount);
// A goal's target of `catalogueTarget` blocks when the Attack upgrade is worth `attackAmount`:
// lowered by at most kMaxGoalReduction, and never below half the catalogue value, rounded up
// (so a goal of 1 stays 1). Targets of 0 or less are left alone.
int UpgradedGoalTarget(int catalogueTarget, int attackAmount);

class UpgradeManager : public Component {
  public:
    static inline thread_local Ref<UpgradeManager> instance;

    // The most extra moves Count gives. More would turn every level into a walk-over.
    static constexpr int kMaxExtraMoves = 5;
    // The most blocks Attack takes off each goal: about what a few extra moves collect, so the
    // two caps weigh alike. Small goals stop sooner, at their half-target floor.
    static constexpr int kMaxGoalReduction = 5;

    // One record per upgrade type, set in the scene (type, detail, amountPerLevel,
    // currencyPerLevel); level and currency come from the store.
    std::vector<UpgradeDetail> upgrades;
    // After a purchase: the other upgrade buttons refresh. Installed by the play scene, whose
    // screens hold them (InstallPlayHooks).
    std::function<void()> upgradesChanged;
    // Also after a purchase, with the upgrade's amount before and after it: the attempt about to
    // be played shows what was just bought (InstallPlayHooks).
    std::function<void(UpgradeType type, int amountBefore, int amountAfter)> purchased;

    // "Upgrade_" + the type's value name: the key of its level; + "_Currency" for its price.
    static std::string GetPrefName(UpgradeType type);

    // Reloads every record's level and price from the store. A stored level below 0 reads as 0,
    // and a stored price that is negative or not a number reads as the rule's price for the
    // level, so a damaged store never hands out currency.
    void RefreshUpgrades();
    // A copy of the first record of this type, or an all-zero record when there is none.
    UpgradeDetail GetUpgradeDetail(UpgradeType type) const;
    int GetUpgradeLevel(UpgradeType type) const;
    // amountPerLevel x level of the type's record (0 without one).
    int GetUpgradeAmount(UpgradeType type) const;
    // The amount past which the type's upgrade changes nothing in play.
    static int MaxAmount(UpgradeType type);
    // The record's amount has reached its cap: its button shows "MAX" and sells nothing.
    bool IsAtCap(UpgradeType type) const;

    // Buys one level: stores the new level, spends the price, stores the next price and
    // refreshes every upgrade button. The balance is the button's to check. Refused, with a
    // message, for a type without a record, at the cap, or without a currency manager.
    void IncreaseUpgrade(UpgradeType type);
    // Stores the price that follows a purchase made at upgradeDetail's level.
    void OldCurrencyCalculation(const UpgradeDetail& upgradeDetail);
    // RefreshUpgrades, then every upgrade button of the scene (through the screen manager).
    void RefreshEveryting();

    // The effects in play, read when the board is built. Without a manager nothing changes.
    static int MoveLimitFor(int levelMove);
    static int GoalTargetFor(int catalogueTarget);

  protected:
    void Awake() override;  // singleton rule, then RefreshUpgrades
};

}  // namespace cl
