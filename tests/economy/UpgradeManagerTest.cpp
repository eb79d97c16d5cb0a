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
#include "economy/VorletHelper.hpp"
#include "flow/LevelManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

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
    for (const Case& c : {Case{10, 0, 10}, Case{10, 2, 8}, Case{10, 5, 5}, Case{10, 9, 5},
                          Case{12, 9, 7}, Case{7, 9, 4}, Case{5, 3, 3}, Case{1, 5, 1},
                          Case{0, 3, 0}, Case{10, -2, 10}, Case{kMaxInt, 5, kMaxInt - 5}})
        EXPECT_EQ(UpgradedGoalTarget(c.target, c.amount), c.lowered)
            << c.target << " - " << c.amount;
}

TEST(UpgradeEffects, TheButtonSaysWhatTheLevelsGive) {
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 0), "+0 moves");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 1), "+1 move");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Count, 9), "+5 moves");
    EXPECT_EQ(UpgradeEffectText(UpgradeType::Attack, 2), "-2 blocks per goal");
}

// The real play scene with the start overlay showing, so both upgrade buttons are live.
class UpgradeButtons : public testing::Test {
  protected:
    void Load(double balance, std::vector<std::pair<std::string, int>> stored = {}) {
        PlayHarness::Options options;
        options.tapToPlay = false;
        options.storedInts = std::move(stored);
        options.storedInts.push_back({"FirstStartVorlet", 1});
        play = std::make_unique<PlayHarness>(std::move(options));
        VorletHelper::StoreSetDouble(play->store(), "Currency", balance);
        play->Load();
        play->Step();
    }
    UpgradeObject& Upgrade(const char* name) {
        return *play->engine().scene().Find(name)->GetComponent<UpgradeObject>();
    }
    UpgradeObject& count() { return Upgrade("CountUpgrade"); }
    UpgradeObject& attack() { return Upgrade("AttackUpgrade"); }
    static bool Interactable(UpgradeObject& upgrade) { return upgrade.upgradeButton->interactable; }
    static std::string Price(UpgradeObject& upgrade) { return upgrade.currencyText->text; }
    double balance() { return CurrencyManager::instance->count; }
    void Buy(UpgradeObject& upgrade) { ASSERT_TRUE(upgrade.upgradeButton->Press()); }

    std::unique_ptr<PlayHarness> play;
};

TEST_F(UpgradeButtons, ShowNameEffectAndPrice) {
    Load(0.0, {{"Upgrade_Count", 2}});
    play->store().SetFloat("Upgrade_Count_Currency", 12345.0f);
    UpgradeManager::instance->RefreshEveryting();
    EXPECT_EQ(count().upgradeName->text, "Extra moves");
    EXPECT_EQ(count().amountText->text, "+2 moves");
    EXPECT_EQ(Price(count()), "12.34K");
    EXPECT_EQ(attack().upgradeName->text, "Sharper goals");
    EXPECT_EQ(Price(attack()), "100");
}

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
    for (const auto& [balance, interactable] :
         {std::pair{100.0, true}, std::pair{99.99, false}, std::pair{100.01, true}}) {
        Load(balance);
        EXPECT_EQ(Interactable(attack()), interactable) << balance;
    }
}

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
    EXPECT_EQ(Price(count()), "60");
    EXPECT_EQ(Price(attack()), "100");
}

TEST_F(UpgradeButtons, AtTheCapTheButtonShowsMaxAndSellsNothing) {
    for (const char* key : {"Upgrade_Count", "Upgrade_Attack"}) {
        SCOPED_TRACE(key);
        Load(1e6, {{key, 4}});
        UpgradeObject& upgrade = std::string(key) == "Upgrade_Count" ? count() : attack();
        ASSERT_TRUE(Interactable(upgrade));
        Buy(upgrade);
        EXPECT_EQ(Price(upgrade), UpgradeObject::kMaxText);
        EXPECT_FALSE(Interactable(upgrade));
        EXPECT_FALSE(upgrade.currencyIcon->activeSelf());

        const double before = balance();
        UpgradeManager::instance->IncreaseUpgrade(upgrade.type);
        EXPECT_EQ(balance(), before) << "no currency spent for nothing";
        EXPECT_EQ(play->store().GetInt(key), 5);
    }
}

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
