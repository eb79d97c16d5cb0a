// SPDX-License-Identifier: MIT
// The upgrades: the price rule, the caps of their effects, and purchases through the two
// buttons of the real play scene's start overlay.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "economy/UpgradeObject.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/StartOverlay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Tests the upgrade rules as plain functions first, then the same rules through the two buttons of
// a loaded play scene. In the scene tests, Load writes balance and levels to the store and runs a
// frame; purchases then go through a button, and the results are read from the button texts, the
// managers and the store. The managers are reached through static instances, so a scene has to be
// loaded before they are used. A value written to the store after Load shows up only once
// RefreshEveryting has run.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// With base price P the current price is P times the owned levels, but at least P, and a purchase
// stores P times the new level count. Levels 0 and 1 therefore both cost 100, and buying at level
// 2 stores 300, which is the price at level 3.
TEST(UpgradePrices, FollowPThenPThenTwoPThenThreeP) {
    struct Case {
        int owned;
        float price;     // while `owned` levels are owned
        float afterBuy;  // stored by buying one more
    };
    for (const Case& c : {Case{0, 100, 100}, Case{1, 100, 200}, Case{2, 200, 300},
                          Case{3, 300, 400}, Case{10, 1000, 1100}}) {
        EXPECT_EQ(RulePrice(100, c.owned), c.price) << c.owned;
        EXPECT_EQ(PriceAfterPurchase(100, c.owned), c.afterBuy) << c.owned;
    }
    // The product is taken in 64 bits: a huge stored level gives a huge price, not a negative one.
    EXPECT_GT(PriceAfterPurchase(kMaxInt, kMaxInt), 4e18f);
}

TEST(UpgradeEffects, ExtraMovesStopAtFive) {
    struct Case {
        int levelMove;
        int amount;
        int limit;
    };
    // The amount is held between 0 and 5 before it is added: 9 gives 25, and -4 leaves 20. At the
    // largest int the sum stays there instead of wrapping to a negative limit.
    for (const Case& c : {Case{20, 0, 20}, Case{20, 3, 23}, Case{20, 5, 25}, Case{20, 9, 25},
                          Case{20, -4, 20}, Case{kMaxInt, 3, kMaxInt}})
        EXPECT_EQ(UpgradedMoveLimit(c.levelMove, c.amount), c.limit)
            << c.levelMove << " + " << c.amount;
}

TEST(UpgradeEffects, GoalTargetsNeverFallBelowHalfRoundedUp) {
    struct Case {
        int target;
        int amount;
        int lowered;
    };
    // Two limits apply and the higher result wins: at most 5 is taken off, and at least half the
    // target, rounded up, remains. 12 with 9 gives 12 - 5 = 7, above its half of 6; 7 with 9 would
    // give 2, so its half, 4, holds. The largest int also checks that rounding up does not
    // overflow.
    for (const Case& c : {Case{10, 0, 10}, Case{10, 2, 8}, Case{10, 5, 5}, Case{10, 9, 5},
                          Case{12, 9, 7}, Case{7, 9, 4}, Case{5, 3, 3}, Case{1, 5, 1},
                          Case{0, 3, 0}, Case{10, -2, 10}, Case{kMaxInt, 5, kMaxInt - 5}})
        EXPECT_EQ(UpgradedGoalTarget(c.target, c.amount), c.lowered)
            << c.target << " - " << c.amount;
}

// Covers the singular at exactly 1 and the cap inside the text: an amount of 9 is announced as the
// 5 moves it really gives.
TEST(UpgradeEffects, TheButtonSaysWhatTheLevelsGive) {
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 0), "+0 moves");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 1), "+1 move");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 9), "+5 moves");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Attack, 1), "-1 block per goal");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Attack, 2), "-2 blocks per goal");
}

TEST(UpgradeEffects, TheButtonSaysWhatTheNextPurchaseGivesAndWhatThePlayerHas) {
    struct Case {
        UpgradeType type;
        int level;
        int perLevel;
        bool atCap;
        const char* offer;
        const char* owned;
    };
    // What is owned is level times perLevel, and the offer is the next step, not the total: level
    // 1 at 2 per level owns 2 moves and is offered 2 more.
    for (const Case& c : {
             Case{UpgradeType::Count, 0, 1, false, "+1 move for 60", "none yet"},
             Case{UpgradeType::Count, 2, 1, false, "+1 move for 60", "owned +2 moves"},
             Case{UpgradeType::Count, 1, 2, false, "+2 moves for 60", "owned +2 moves"},
             // The cap cuts the last step short: from 4 only 1 more is left of 5.
             Case{UpgradeType::Count, 2, 2, false, "+1 move for 60", "owned +4 moves"},
             Case{UpgradeType::Count, 5, 1, true, "all bought", "owned +5 moves"},
             Case{UpgradeType::Attack, 0, 1, false, "-1 block per goal for 60", "none yet"},
             Case{UpgradeType::Attack, 1, 1, false, "-1 block per goal for 60",
                  "owned -1 per goal"},
         }) {
        UpgradeDetail d;
        d.type = c.type;
        d.level = c.level;
        d.amountPerLevel = c.perLevel;
        // The price arrives as finished text, and atCap is passed in by the caller rather than
        // worked out from the detail.
        EXPECT_EQ(UpgradeOfferText(d, c.atCap, "60"), c.offer) << c.level;
        EXPECT_EQ(UpgradeOwnedText(d), c.owned) << c.level;
    }
}

// The missing amount is rounded up to whole coins: 99.5 of 100 lacks half a coin and is told 1. A
// debt counts too, so -20 against 60 lacks 80. An affordable price gives an empty text.
TEST(UpgradeEffects, ARefusedTapSaysHowManyCoinsAreMissing) {
    EXPECT_EQ(NotEnoughCoinsText(60.0, 100.0f), "Not enough coins: 40 more");
    EXPECT_EQ(NotEnoughCoinsText(99.5, 100.0f), "Not enough coins: 1 more");
    EXPECT_EQ(NotEnoughCoinsText(-20.0, 60.0f), "Not enough coins: 80 more");
    EXPECT_EQ(NotEnoughCoinsText(100.0, 100.0f), "");
}

// The real play scene with the start overlay showing, so both upgrade buttons are live.
class UpgradeButtons : public testing::Test {
  protected:
    // Builds a fresh game whose store already holds the given levels and balance, then runs one
    // frame. It may be called again within a test; that replaces the harness, so references taken
    // from the earlier scene must not be used afterwards.
    void Load(double balance, std::vector<std::pair<std::string, int>> stored = {}) {
        PlayHarness::Options options;
        options.tapToPlay = false;
        options.storedInts = std::move(stored);
        options.storedInts.push_back({"FirstStartVorlet", 1});
        play = std::make_unique<PlayHarness>(std::move(options));
        // Has to come after the harness exists, since the harness owns the store, and before
        // play->Load, so that the scene starts with this balance.
        VorletHelper::StoreSetDouble(play->store(), "Currency", balance);
        play->Load();
        play->Step();
    }
    // Looks the object up by its scene name on every call, so the answer belongs to the scene now
    // loaded. The name must exist and carry an UpgradeObject, as the results are dereferenced
    // directly.
    UpgradeObject& Upgrade(const char* name) {
        return *play->engine().scene().Find(name)->GetComponent<UpgradeObject>();
    }
    UpgradeObject& count() { return Upgrade("CountUpgrade"); }
    UpgradeObject& attack() { return Upgrade("AttackUpgrade"); }
    static bool Interactable(UpgradeObject& upgrade) { return upgrade.upgradeButton->interactable; }
    static std::string Price(UpgradeObject& upgrade) { return upgrade.currencyText->text; }
    double balance() { return CurrencyManager::instance->count; }
    // Calls the button directly, without pointer input. The assertion leaves only this helper when
    // it fails; the calling test carries on.
    void Buy(UpgradeObject& upgrade) { ASSERT_TRUE(upgrade.upgradeButton->Press()); }

    std::unique_ptr<PlayHarness> play;
};

TEST_F(UpgradeButtons, ShowNameOfferWhatThePlayerHasAndPrice) {
    Load(0.0, {{"Upgrade_Count", 2}});
    // The current price has a key of its own beside the level. At level 2 the rule would give 2 x
    // 60 = 120, so seeing 12.34K proves that the stored price is the one shown.
    play->store().SetFloat("Upgrade_Count_Currency", 12345.0f);
    UpgradeManager::instance->RefreshEveryting();
    EXPECT_EQ(count().upgradeName->text, "Extra moves");
    EXPECT_EQ(count().offerText->text, "+1 move for 12.34K");
    EXPECT_EQ(count().ownedText->text, "owned +2 moves");
    EXPECT_EQ(Price(count()), "12.34K");
    EXPECT_EQ(attack().upgradeName->text, "Sharper goals");
    EXPECT_EQ(attack().offerText->text, "-1 block per goal for 100");
    EXPECT_EQ(attack().ownedText->text, "none yet");
    EXPECT_EQ(Price(attack()), "100");
}

TEST_F(UpgradeButtons, ATapThatCannotBuySaysWhyForAMoment) {
    Load(60.0);  // Count costs 60, Attack 100
    FlashText& notice = *play->engine().scene().FindObjectOfType<FlashText>();
    ASSERT_FALSE(Interactable(attack()));
    // The tap goes through pointer input at the button's place on screen, because the path under
    // test is what a real touch on a disabled button does. Press and release each get a frame of
    // their own.
    const glm::vec2 at = attack().gameObject().GetComponent<RectTransform>()->screenPosition();
    play->engine().input().Press(at);
    play->Step();
    play->engine().input().Release(at);
    play->Step();
    EXPECT_EQ(notice.shownText(), "Not enough coins: 40 more");
    EXPECT_EQ(balance(), 60.0);
    EXPECT_TRUE(play->engine().scene().FindObjectOfType<StartOverlay>()->isActiveAndEnabled())
        << "the refused tap does not begin play";
    play->Step(60);
    // Still up after one second and gone after two, so the notice can be read but does not stay.
    EXPECT_TRUE(notice.showing());
    play->Step(60);
    EXPECT_FALSE(notice.showing()) << "gone within two seconds";

    // An affordable one buys without a word.
    const glm::vec2 buy = count().gameObject().GetComponent<RectTransform>()->screenPosition();
    play->engine().input().Press(buy);
    play->Step();
    play->engine().input().Release(buy);
    play->Step();
    EXPECT_EQ(balance(), 0.0);
    EXPECT_FALSE(notice.showing());
}

// The first purchase takes 100 and leaves the price at 100, as levels 0 and 1 cost the same. The
// second takes 100 again and doubles the price to 200, which the remaining 50 cannot cover.
TEST_F(UpgradeButtons, TwoPurchasesFromTwoHundredFifty) {
    Load(250.0);  // Attack's base price is 100
    ASSERT_TRUE(Interactable(attack()));
    Buy(attack());
    EXPECT_EQ(balance(), 150.0);
    EXPECT_EQ(Price(attack()), "100");
    EXPECT_TRUE(Interactable(attack()));
    EXPECT_EQ(play->store().GetInt("Upgrade_Attack"), 1);

    Buy(attack());
    EXPECT_EQ(balance(), 50.0);
    EXPECT_EQ(Price(attack()), "200");
    EXPECT_FALSE(Interactable(attack()));
    EXPECT_EQ(UpgradeManager::instance->GetUpgradeLevel(UpgradeType::Attack), 2);
    EXPECT_EQ(play->store().GetFloat("Upgrade_Attack_Currency"), 200.0f);
}

TEST_F(UpgradeButtons, ABalanceEqualToThePriceStillBuys) {
    // The name balance here is the row's value and hides the fixture's helper inside the loop.
    // Each row loads a new game.
    for (const auto& [balance, interactable] :
         {std::pair{100.0, true}, std::pair{99.99, false}, std::pair{100.01, true}}) {
        Load(balance);
        EXPECT_EQ(Interactable(attack()), interactable) << balance;
    }
}

// The purchase must refresh the button that was not pressed as well: 150 - 100 = 50 is less than
// the 60 the other one asks.
TEST_F(UpgradeButtons, OnePurchaseRefreshesBothButtons) {
    Load(150.0);
    ASSERT_TRUE(Interactable(count()));
    Buy(attack());
    EXPECT_EQ(balance(), 50.0);
    EXPECT_FALSE(Interactable(count())) << "50 no longer covers the other upgrade's 60";
}

TEST_F(UpgradeButtons, AResetBringsBothBackToLevelZero) {
    Load(1000.0);
    Buy(count());
    Buy(attack());
    Buy(attack());
    LevelManager::instance->ResetAndRestart(false);
    play->Step();
    for (UpgradeType type : {UpgradeType::Count, UpgradeType::Attack}) {
        const UpgradeDetail d = UpgradeManager::instance->GetUpgradeDetail(type);
        EXPECT_EQ(d.level, 0);
        EXPECT_EQ(d.currency, static_cast<float>(d.currencyPerLevel));
    }
    // The objects are looked up again after the reset, so these checks do not depend on whether
    // the restart rebuilt them.
    EXPECT_EQ(Price(count()), "60");
    EXPECT_EQ(Price(attack()), "100");
}

TEST_F(UpgradeButtons, AtTheCapTheButtonShowsMaxAndSellsNothing) {
    for (const char* key : {"Upgrade_Count", "Upgrade_Attack"}) {
        SCOPED_TRACE(key);
        // Level 4 is one below the cap of 5, and a million coins covers any price here, so after
        // the purchase only the cap can disable the button.
        Load(1e6, {{key, 4}});
        UpgradeObject& upgrade = std::string(key) == "Upgrade_Count" ? count() : attack();
        ASSERT_TRUE(Interactable(upgrade));
        Buy(upgrade);
        EXPECT_EQ(Price(upgrade), UpgradeObject::kMaxText);
        EXPECT_FALSE(Interactable(upgrade));
        EXPECT_FALSE(upgrade.currencyIcon->activeSelf());

        const double before = balance();
        // Goes past the disabled button straight to the manager, which must refuse on its own:
        // neither the balance nor the stored level 5 may change.
        UpgradeManager::instance->IncreaseUpgrade(upgrade.type);
        EXPECT_EQ(balance(), before) << "no currency spent for nothing";
        EXPECT_EQ(play->store().GetInt(key), 5);
    }
}

// A negative price would add coins on purchase, and even a balance of 0 would cover it. Level -3
// is therefore read as 0 and the price -50 as the base price of 100, which leaves the button
// disabled.
TEST_F(UpgradeButtons, ADamagedStoreNeverPaysThePlayer) {
    Load(0.0, {{"Upgrade_Attack", -3}});
    play->store().SetFloat("Upgrade_Attack_Currency", -50.0f);
    UpgradeManager::instance->RefreshEveryting();
    const UpgradeDetail d = UpgradeManager::instance->GetUpgradeDetail(UpgradeType::Attack);
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.currency, 100.0f);
    EXPECT_FALSE(Interactable(attack()));
}

}  // namespace
}  // namespace cl
