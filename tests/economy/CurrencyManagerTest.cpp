// SPDX-License-Identifier: MIT
// The balance, its stored text, the rolling label and the short number form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/FlowScene.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;

// Checks CountToStr first with plain calls, then drives CurrencyManager through a FlowScene. Those
// tests fill the store, call Load, change the balance with Add and run frames. Add moves count and
// the stored text at once, while tempCount follows a gain frame by frame and supplies what the
// label shows. Store values have to be written before Load, which is where the balance is read.
TEST(CountToStr, GivesTheShortFormOfEveryMagnitude) {
    // Digits are cut, never rounded: 10005 is 10.005 thousand and gives 10.00K, and 999999 stays
    // 999.99K instead of becoming 1000.00K. Short forms begin at 10000, so 9999.99 is still
    // written whole as 9999.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {9999.99, "9999"},
        {-5.7, "-5"},
        {0.00011, "0"},
        {0.0001, "FREE!"},
        {10000, "10.00K"},
        {10005, "10.00K"},
        {10050, "10.05K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {1050000, "1.05M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {1e9, "1.00B"},
        {123456789012, "123.45B"},
        {1e12, "1.00T"},
        {1e15, "1.00q"},
        {1e18, "1.00Q"},
        {1e21, "1.00N"},
        {1e24, "1.00D"},
        {1e27, "1.00G"},
        {1e30, "1.00C"},
        {1e33, "1.00g"},
        {1.5e36, "1.50aa"},
        {1e39, "1.00AA"},
        // The remainder is taken on the 64-bit floats, truncated: 2.5e42 lies a hair below.
        {2.5e42, "2.49bb"},
        {1e45, "1.00BB"},
        {1e48, "1.00cc"},
        {1e51, "1.00CC"},
        {1e54, "1.00dd"},
        {1e57, "1.00DD"},
        {1e60, "1.00ee"},
        {1e63, "1.00EE"},
        {1e66, "1.00ff"},
        {1e69, "1.00FF"},
        {1e72, "1.00gg"},
        {1e75, "1.00GG"},
        {1e78, "1.00hh"},
        {1e81, "1.00HH"},
        {1e84, "1.00ii"},
        {1e87, "1.00II"},
        {1e90, "1.00jj"},
        {1e93, "1.00JJ"},
        {1e96, "1.00kk"},
        {1e99, "1.00KK"},
        {1e102, "1.00ll"},
        {1e105, "1.00LL"},
        {999e105, "999.00LL"},
        {1e108, "INF"},
        {1e200, "INF"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::nan(""), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountToStr(c.value, ""), c.text) << "for " << c.value;
}

// The unit belongs to an amount, so the two results that are words, INF and FREE!, come back bare
// even when a unit is passed.
TEST(CountToStr, PutsTheUnitInFrontOfNumbersButNotOfTheWords) {
    EXPECT_EQ(CountToStr(12345, "$"), "$12.34K");
    EXPECT_EQ(CountToStr(42, "$"), "$42");
    EXPECT_EQ(CountToStr(2e6, "$"), "$2.00M");
    EXPECT_EQ(CountToStr(1e200, "$"), "INF");
    EXPECT_EQ(CountToStr(0.0001, "$"), "FREE!");
}

class CurrencyManagerTest : public ::testing::Test {
  protected:
    FlowScene flow;
};

TEST_F(CurrencyManagerTest, LoadsTheStoredBalanceAndShowsItWithoutRolling) {
    flow.store->SetInt("FirstStartVorlet", 1);
    // The balance is kept as text. 12345.5 has an exact binary form, so the checks below can use
    // plain equality.
    flow.store->SetString("Currency", "12345.5");
    flow.Load();
    EXPECT_EQ(flow.currency().count, 12345.5);
    // tempCount has to start level with count; if it started at 0, the label would roll up from
    // nothing after each load.
    EXPECT_EQ(flow.currency().tempCount, 12345.5);
    EXPECT_EQ(flow.currencyLabel(), "12.34K");
}

TEST_F(CurrencyManagerTest, AStoredTextThatIsNoNumberReadsAsNoBalance) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.store->SetString("Currency", "lots");
    flow.Load();
    EXPECT_EQ(flow.currency().count, 0.0);
    EXPECT_EQ(flow.currencyLabel(), "0");
}

// Follows one gain from 100 to 120 frame by frame, checking the stored text before any frame has
// run.
TEST_F(CurrencyManagerTest, AGainIsStoredAtOnceAndTheLabelClimbsForOneSecondNeverPastIt) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.store->SetString("Currency", "100");
    flow.Load();

    flow.currency().Add(20);
    EXPECT_EQ(flow.store->GetString("Currency"), "120");
    // The speed is the gap between the shown value and the new total, here 120 - 100 = 20 per
    // second, so a gain of any size takes about one second.
    EXPECT_EQ(flow.currency().INCREASE_PER_SECOND, 20.0);

    // Stays -1 until the label first reads 120, then keeps that frame's number.
    int shownAsFinal = -1;
    double previous = 100;
    // Seventy frames leave about ten after the climb should have ended, enough to catch a value
    // that runs past the total.
    for (int frame = 1; frame <= 70; ++frame) {
        flow.Frames(1);
        const double shown = flow.currency().tempCount;
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, 120.0) << "frame " << frame;
        previous = shown;
        if (shownAsFinal < 0 && flow.currencyLabel() == "120") shownAsFinal = frame;
    }
    // About a second at 60 frames per second (the float frame time makes it 59 to 61 frames).
    EXPECT_GE(shownAsFinal, 59);
    EXPECT_LE(shownAsFinal, 61);
    // Exact equality: the climb must land on the total itself, not a fraction of a frame's step
    // beside it.
    EXPECT_EQ(flow.currency().tempCount, 120.0);
}

TEST_F(CurrencyManagerTest, ASecondGainRestartsTheClimbTowardsTheNewTotal) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.Load();
    flow.currency().Add(60);
    flow.Frames(30);
    const double halfway = flow.currency().tempCount;
    EXPECT_NEAR(halfway, 30.0, 1.0);
    flow.currency().Add(40);
    // The total is now 60 + 40 = 100 and about 30 is shown, so the new speed is about 70: the
    // whole remaining gap, not just the second gain.
    EXPECT_DOUBLE_EQ(flow.currency().INCREASE_PER_SECOND, 100.0 - halfway);
    flow.Frames(62);
    EXPECT_EQ(flow.currencyLabel(), "100");
}

TEST_F(CurrencyManagerTest, ASpendDuringTheClimbShowsTheNewBalanceInTheSameFrame) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.store->SetString("Currency", "100");
    flow.Load();
    flow.currency().Add(20);
    flow.Frames(20);
    // The climb must still be under way here, or the spend below would not interrupt anything.
    ASSERT_LT(flow.currency().tempCount, 120.0);

    flow.currency().Add(-50);
    EXPECT_EQ(flow.currency().count, 70.0);
    // A spend does not roll: 120 - 50 = 70 replaces the shown value inside Add, before a frame
    // runs.
    EXPECT_EQ(flow.currency().tempCount, 70.0);
    EXPECT_EQ(flow.store->GetString("Currency"), "70");
    flow.Frames(1);
    EXPECT_EQ(flow.currencyLabel(), "70");
}

// Add does not refuse a spend larger than the balance: 30 - 50 is kept, stored and shown as -20.
TEST_F(CurrencyManagerTest, AnOverspendLeavesANegativeBalanceShownWithItsSign) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.store->SetString("Currency", "30");
    flow.Load();
    flow.currency().Add(-50);
    flow.Frames(1);
    EXPECT_EQ(flow.currencyLabel(), "-20");
    EXPECT_EQ(flow.store->GetString("Currency"), "-20");
}

// Adding NaN or infinity would leave a balance that no later gain or spend could bring back to a
// number, so both amounts are ignored and the stored text stays as it was.
TEST_F(CurrencyManagerTest, AnAmountThatIsNoNumberLeavesTheBalanceAlone) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.store->SetString("Currency", "30");
    flow.Load();
    flow.currency().Add(std::numeric_limits<float>::quiet_NaN());
    flow.currency().Add(std::numeric_limits<float>::infinity());
    EXPECT_EQ(flow.currency().count, 30.0);
    EXPECT_EQ(flow.store->GetString("Currency"), "30");
}

TEST_F(CurrencyManagerTest, TheBalanceOutlivesASceneReload) {
    flow.store->SetInt("FirstStartVorlet", 1);
    flow.Load();
    flow.currency().Add(0.1f);
    flow.Load();
    // 0.1f widened to double is about 0.100000001, not 0.1. Equality after the second Load
    // therefore needs stored text with enough digits to give back the same double.
    EXPECT_EQ(flow.currency().count, static_cast<double>(0.1f));
}

}  // namespace
}  // namespace cl
