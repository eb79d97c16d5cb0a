// SPDX-License-Identifier: MIT
// The win screen: its reveal per kind of score screen, the next button's action, and the bonus
// screen's multiplier, claim and credit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/ColorPicker.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "screens/BonusPanel.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"

namespace cl {
namespace {

using screenstest::kFrame;
using screenstest::ScreensScene;

// Opens the win screen in a test scene, steps frames to the moments when its parts should appear,
// and checks what the next button then does. SetWinPanel starts the timed reveal, so a test that
// presses next first runs half a second. The bonus tests share a fixture with its own scene, in
// which next turns into the claim button. A reload shows up as a rise in the scene's build count.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

struct RevealCase {
    const char* name;
    ScorePanel kind;
    bool score;        // the score block shows with the next button
    bool bonus;        // the bonus screen shows with it
    bool leaderboard;  // the rank popup is asked for in that frame
    bool nextReloads;  // pressing next starts the next attempt
};

class WinRevealTest : public testing::TestWithParam<RevealCase> {};

TEST_P(WinRevealTest, RevealsOnTheTimerThenActsByKind) {
    const RevealCase& c = GetParam();
    ScreensScene s;
    s.withLeaderboard = true;
    s.SetLevel(4);
    s.Load();
    WinPanel& win = *s.screens.winPanel;
    const std::string rankKey = Leaderboard::PlayerRankKey;
    // The key must be absent now, or finding it after the reveal would prove nothing.
    ASSERT_FALSE(s.store->HasKey(rankKey));

    UIManager::instance->SetWinPanel(176.0f, c.kind);
    EXPECT_FALSE(s.screens.boxesPanel->gameObject().activeSelf());
    EXPECT_TRUE(Shown(win.backgroundObj));
    EXPECT_TRUE(Shown(win.confettiObj));
    EXPECT_FALSE(Shown(win.completedObj));
    EXPECT_EQ(win.totalCurrencyCollected, 176);

    // Eleven frames fall just short and the twelfth reaches the mark, which at 60 frames a second
    // is 0.2 s.
    s.Frames(11);
    EXPECT_FALSE(Shown(win.completedObj)) << "the banner waits 0.2 s";
    s.Frames(1);
    EXPECT_TRUE(Shown(win.completedObj));

    // The count runs on from the opening: 12 + 17 = 29 frames is still too early, and the 30th is
    // the 0.5 s mark.
    s.Frames(17);
    EXPECT_FALSE(Shown(win.nextObj)) << "the next button waits 0.5 s in all";
    EXPECT_FALSE(Shown(win.scoreObj));
    EXPECT_FALSE(Shown(win.bonusObj));
    EXPECT_FALSE(s.store->HasKey(rankKey));
    s.Frames(1);
    EXPECT_TRUE(Shown(win.nextObj));
    EXPECT_EQ(Shown(win.scoreObj), c.score);
    EXPECT_EQ(Shown(win.bonusObj), c.bonus);
    // The leaderboard stores the new rank as it is asked to show it.
    EXPECT_EQ(s.store->HasKey(rankKey), c.leaderboard);

    const int builds = s.builds;
    s.Tap(*win.nextObj);
    s.Frames(1);
    EXPECT_EQ(s.builds, builds + (c.nextReloads ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WinRevealTest,
    testing::Values(RevealCase{"Basic", ScorePanel::Basic, true, false, false, true},
                    RevealCase{"Leaderboard", ScorePanel::Leaderboard, false, false, true, true},
                    // The bonus claim reloads too, but 3 s later: see the bonus tests.
                    RevealCase{"Bonus", ScorePanel::Bonus, false, true, false, false},
                    RevealCase{"Unknown", static_cast<ScorePanel>(7), false, false, false, false}),
    [](const testing::TestParamInfo<RevealCase>& p) { return std::string(p.param.name); });

TEST(WinPanel, TheWinTotalIsTruncatedTowardZero) {
    // 12.9 giving 12 rules out rounding to nearest, and -3.7 giving -3 rules out rounding down,
    // which would make it -4.
    for (const auto& [total, shown] : {std::pair{12.9f, 12}, std::pair{-3.7f, -3}}) {
        ScreensScene s;
        s.Load();
        UIManager::instance->SetWinPanel(total, ScorePanel::Basic);
        EXPECT_EQ(s.screens.winPanel->totalCurrencyCollected, shown) << total;
    }
}

// The stored level goes from 2 to 3 before the panel opens, so the reload must play 3; a panel
// that advanced the level again would end at 4.
TEST(WinPanel, BasicNextStartsTheStoredNextLevel) {
    ScreensScene s;
    s.SetLevel(2);
    s.Load();
    s.levels().IncreaseLevelID();  // as the win does
    UIManager::instance->SetWinPanel(126.0f, ScorePanel::Basic);
    s.RunFor(0.5f);
    ASSERT_TRUE(s.screens.winNextButton->Press());
    s.Frames(1);
    EXPECT_EQ(s.levels().levelID, 3);
    EXPECT_EQ(s.screens.boxesPanel->levelID, 3);
}

// ---- The bonus screen -------------------------------------------------------------------------

class BonusTest : public testing::Test {
  protected:
    // Opens the bonus screen with the collected amount and waits for its reveal.
    void Open(int collected) {
        s.SetBalance(100.0);
        s.Load();
        UIManager::instance->SetWinPanel(static_cast<float>(collected), ScorePanel::Bonus);
        s.RunFor(0.5f);
        ASSERT_TRUE(Shown(s.screens.winPanel->bonusObj));
    }
    BonusPanel& bonus() { return *s.screens.bonusPanel; }
    Animator& animation() { return *bonus().gameObject().GetComponent<Animator>(); }
    Button& next() { return *s.screens.winNextButton; }
    GameObject& nextChild(const char* name) { return next().transform().Find(name)->gameObject(); }

    ScreensScene s;
};

TEST_F(BonusTest, TheSetUpTurnsNextIntoTheClaimButtonKeepingOnlySetUpListeners) {
    s.Load();
    int persistentCalls = 0;
    int runtimeCalls = 0;
    next().AddPersistentListener([&] { ++persistentCalls; });
    // Added at run time, so the bonus set-up must drop it while the persistent one above survives.
    // The count of 3 below leaves no room for it.
    next().AddListener([&] { ++runtimeCalls; });
    UIManager::instance->SetWinPanel(120.0f, ScorePanel::Bonus);
    s.RunFor(0.5f);

    EXPECT_EQ(bonus().currencyCollected, 120);
    EXPECT_EQ(bonus().nextButton.Get(), &next());
    EXPECT_TRUE(nextChild("BonusNext").activeSelf());
    EXPECT_FALSE(nextChild("NextFace").activeSelf());
    EXPECT_EQ(next().gameObject().GetComponent<Image>()->color,
              ColorPicker::instance->buttonOrange);
    EXPECT_EQ(next().listenerCount(), 3)
        << "the scene's click, the set-up's listener and the claim";

    ASSERT_TRUE(next().Press());
    EXPECT_EQ(persistentCalls, 1);
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_FALSE(next().interactable) << "the claim ran";
}

TEST_F(BonusTest, TheAnimationSweepsTheMultiplierAndTheLabelFollows) {
    Open(120);
    // A set keeps each multiplier once however many frames show it, so the final comparison fails
    // both on a value the sweep skips and on one outside 2 to 5.
    std::set<int> seen;
    for (float t = 0.0f; t < animation().length(); t += kFrame) {
        s.Frames(1);
        seen.insert(bonus().multiplier);
        EXPECT_EQ(bonus().currencyText->text, std::to_string(120 * bonus().multiplier));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

// The label is the whole product and the credit only the part beyond the collected 120: times 3
// shows 360 and adds 240, times 1 shows 120 and adds nothing.
struct ClaimCase {
    int multiplier;
    const char* label;
    double credit;
};

class BonusClaimTest : public BonusTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(BonusClaimTest, CreditsTheExtraAndReloadsThreeSecondsLater) {
    const ClaimCase& c = GetParam();
    Open(120);
    // Hold the animation where the multiplier is the case's; 1 never shows on the dial.
    animation().SetEnabled(false);
    bonus().multiplier = c.multiplier;
    const double before = s.currency().count;
    const int builds = s.builds;

    s.Tap(next().gameObject());
    EXPECT_EQ(s.currency().count, before + c.credit);
    EXPECT_EQ(bonus().currencyText->text, c.label);
    EXPECT_EQ(next().gameObject().GetComponent<Image>()->color, glm::vec4(1.0f));

    // Brackets the reload: two frames short of 3 s nothing has been rebuilt, and one frame past it
    // the scene has been built exactly once more.
    s.RunFor(3.0f - 2 * kFrame);
    EXPECT_EQ(s.builds, builds);
    s.RunFor(3 * kFrame);
    EXPECT_EQ(s.builds, builds + 1);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, BonusClaimTest,
                         testing::Values(ClaimCase{3, "360", 240.0}, ClaimCase{1, "120", 0.0},
                                         ClaimCase{5, "600", 480.0}),
                         [](const testing::TestParamInfo<ClaimCase>& p) {
                             return "Times" + std::to_string(p.param.multiplier);
                         });

TEST_F(BonusTest, TheClaimFreezesTheMultiplierAndASecondPressDoesNothing) {
    Open(50);
    s.RunFor(0.3f);
    const double before = s.currency().count;
    s.Tap(next().gameObject());
    // Read after the tap because the sweep decides the value. The expected amounts follow from it:
    // a frozen 4 with 50 collected must add 150 and show 200.
    const int frozen = bonus().multiplier;
    EXPECT_FALSE(animation().enabled());
    EXPECT_EQ(s.currency().count, before + (frozen - 1) * 50.0);

    s.RunFor(1.0f);
    EXPECT_EQ(bonus().multiplier, frozen);
    EXPECT_EQ(bonus().currencyText->text, std::to_string(frozen * 50));
    // Both a direct press and a tap are tried, and neither may change the balance again.
    EXPECT_FALSE(next().Press());
    s.Tap(next().gameObject());
    EXPECT_EQ(s.currency().count, before + (frozen - 1) * 50.0);
}

// The product is clamped to the range of int instead of wrapping: 5 times the largest int stays
// the largest, and 4 times -2147483647 stops at the smallest. That bound is written as a
// subtraction because 2147483648 alone does not fit an int.
TEST(BonusProduct, HoldsAtTheEndsOfTheRange) {
    EXPECT_EQ(BonusProduct(3, 120), 360);
    EXPECT_EQ(BonusProduct(5, 2147483647), 2147483647);
    EXPECT_EQ(BonusProduct(4, -2147483647), -2147483647 - 1);
}

}  // namespace
}  // namespace cl
