// SPDX-License-Identifier: MIT
// The fail screen: its reveal, the continue on offer only when affordable and once per level, what
// the continue does, and the next button's replay.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.hpp"
#include "screens/FailPanel.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/UIManager.hpp"

namespace cl {
namespace {

using screenstest::ScreensScene;

// Plays losses in a ScreensScene and watches the fail panel reveal itself, sell a continue or
// reload the level. A loss is staged in a fixed order: balance and level, load, all moves spent,
// EndGame, then SetFailPanel. The parts appear over time, so the tests let frames pass before they
// look for or press a button. Shown counts an empty reference as hidden and needs the object's
// parents active too, so it tells what is on screen.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

class FailPanelTest : public testing::Test {
  protected:
    // Loads level `level` with the balance, uses up the moves and opens the fail screen the way
    // the level rules do.
    void Lose(double balance, int level = 3) {
        s.SetBalance(balance);
        s.SetLevel(level);
        s.Load();
        LoseAgain();
    }
    void LoseAgain() {
        // Reads the limit afresh, so a second loss after a continue spends the raised limit: 20 +
        // 5 = 25 moves.
        s.game().moveCount = s.game().moveLimit;
        s.game().EndGame(false, ScorePanel::Basic);
        UIManager::instance->SetFailPanel();
    }
    FailPanel& fail() { return *s.screens.failPanel; }

    ScreensScene s;
};

struct OfferCase {
    const char* name;
    double balance;
    bool offersContinues;
    bool continueShown;
};

class ContinueOfferTest : public FailPanelTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferTest, RevealsOnTheTimerAndOffersTheContinueWhenAffordable) {
    const OfferCase& c = GetParam();
    s.SetBalance(c.balance);
    s.Load();
    // Set between the load and the opening of the panel, which is why this test does not go
    // through Lose.
    fail().isContinueActive = c.offersContinues;
    LoseAgain();
    EXPECT_FALSE(s.screens.boxesPanel->gameObject().activeSelf());
    EXPECT_TRUE(Shown(fail().backgroundObj));
    EXPECT_FALSE(Shown(fail().topTextObj));
    s.Frames(12);
    EXPECT_TRUE(Shown(fail().topTextObj));
    // 12 + 17 = 29 frames are still one short; both buttons wait for frame 30.
    s.Frames(17);
    EXPECT_FALSE(Shown(fail().nextObj));
    EXPECT_FALSE(Shown(fail().continueObj));
    s.Frames(1);
    EXPECT_TRUE(Shown(fail().nextObj));
    EXPECT_EQ(Shown(fail().continueObj), c.continueShown);
}

INSTANTIATE_TEST_SUITE_P(Balances, ContinueOfferTest,
                         testing::Values(OfferCase{"Exactly50", 50.0, true, true},
                                         OfferCase{"Just49AndAHalf", 49.5, true, false},
                                         OfferCase{"RichButNotOffered", 1000.0, false, false}),
                         [](const testing::TestParamInfo<OfferCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(FailPanelTest, TheContinueChargesGrantsFiveMovesAndResumesPlay) {
    Lose(50.0, 12);
    const int limit = s.game().moveLimit;
    s.RunFor(0.5f);
    ASSERT_TRUE(Shown(fail().continueObj));
    s.analytics->Clear();

    s.Tap(*fail().continueObj);
    EXPECT_EQ(s.currency().count, 0.0);
    EXPECT_EQ(s.store->GetString("Currency"), "0");
    EXPECT_EQ(s.game().moveLimit, limit + 5);
    EXPECT_FALSE(s.game().finished);
    EXPECT_TRUE(s.game().continuePressed);
    EXPECT_EQ(s.events(), (std::vector<std::string>{"custom Use_Continue:Level_12"}));
    EXPECT_FALSE(fail().gameObject().activeSelf());
    // activeSelf is asked here, not Shown: with the panel itself inactive, Shown would be false
    // for the parts under it even if they had been left switched on.
    for (const Ref<GameObject>& part :
         {fail().backgroundObj, fail().topTextObj, fail().nextObj, fail().continueObj})
        EXPECT_FALSE(part->activeSelf()) << part->name;
    EXPECT_FALSE(s.screens.boxesPanel->gameObject().activeSelf())
        << "the level panel stays hidden for the rest of the level";
}

TEST_F(FailPanelTest, ASecondLossAfterAContinueOffersOnlyTheNextButton) {
    Lose(200.0);
    s.RunFor(0.5f);
    ASSERT_TRUE(s.screens.continueButton->Press());
    LoseAgain();
    s.RunFor(0.5f);
    EXPECT_TRUE(Shown(fail().backgroundObj));
    EXPECT_TRUE(Shown(fail().topTextObj));
    EXPECT_TRUE(Shown(fail().nextObj));
    // The 150 coins left would pay for another, so it is the used continue that hides the button,
    // not the price.
    EXPECT_FALSE(Shown(fail().continueObj));
    EXPECT_EQ(s.currency().count, 150.0);
}

TEST_F(FailPanelTest, WithoutAContinueTheScreenSaysWhy) {
    const auto reason = [&]() -> std::string {
        // Missing and hidden texts both read as empty, so stale words in an inactive text do not
        // count as a reason.
        const Text* text = fail().reasonText.Get();
        return text && text->gameObject().activeInHierarchy() ? text->text : std::string();
    };
    Lose(200.0);
    s.RunFor(0.5f);
    EXPECT_EQ(reason(), "") << "a continue is on offer";
    ASSERT_TRUE(s.screens.continueButton->Press());
    EXPECT_EQ(reason(), "");
    LoseAgain();
    s.RunFor(0.5f);
    EXPECT_EQ(reason(), "No second continue:\neach level allows one.");

    // Lose loads the level anew, so the earlier continue no longer counts and the price is the
    // reason: 50 - 35.5 = 14.5, rounded up to 15.
    Lose(35.5);
    s.RunFor(0.5f);
    EXPECT_EQ(reason(), "A continue costs 50 coins:\n15 more needed.");
}

TEST(NoContinueReason, NamesTheUsedContinueFirstThenTheMissingCoins) {
    // 500 coins would be enough, so this shows that the used continue is looked at before the
    // balance.
    EXPECT_EQ(NoContinueReason(true, 500.0), "No second continue:\neach level allows one.");
    EXPECT_EQ(NoContinueReason(false, 49.5), "A continue costs 50 coins:\n1 more needed.");
    EXPECT_EQ(NoContinueReason(false, -10.0), "A continue costs 50 coins:\n60 more needed.");
    EXPECT_EQ(NoContinueReason(false, 50.0), "");
}

TEST_F(FailPanelTest, AContinueIsChargedOnceEvenIfCalledTwice) {
    Lose(200.0);
    s.RunFor(0.5f);
    // Called directly, past the button, so the guard must lie in Continue itself: 200 - 50 = 150
    // coins and 20 + 5 = 25 moves, not 100 and 30.
    fail().Continue();
    fail().Continue();
    EXPECT_EQ(s.currency().count, 150.0);
    EXPECT_EQ(s.game().moveLimit, 25);
}

TEST_F(FailPanelTest, NextReplaysTheSameLevel) {
    Lose(0.0, 6);
    s.RunFor(0.5f);
    const int builds = s.builds;
    s.Tap(*fail().nextObj);
    s.Frames(1);
    EXPECT_EQ(s.builds, builds + 1);
    EXPECT_EQ(s.levels().levelID, 6);
    EXPECT_TRUE(s.events().back() == "custom LevelRestart:Level_6");
}

}  // namespace
}  // namespace cl
