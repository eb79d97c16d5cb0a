// SPDX-License-Identifier: MIT
// What a win brings beyond the level's own reward: the gift of every fifth level, granted after
// the win's own steps, reported after its events and shown on the win screen as a box the
// player opens, a coin then flying to the purse; and the stars, lit by the share of moves left,
// in the score block or, beside the leaderboard, in a strip with the win's coins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/CurrencyUIEffect.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/StarRating.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"

namespace cl {
namespace {

using screenstest::ScreensScene;
using Texts = std::vector<std::string>;

// Wins levels in a ScreensScene and follows what the win hands out and when the screen shows it.
// The Win helper loads the scene, plays 7 of 20 moves and ends the game, after which the tests let
// time pass until the panel's parts appear. Two figures on the currency object carry the gift:
// count includes it at the win, while tempCount, the figure on the counter, holds it back until
// the box is opened and the coin has flown. The stars depend on the moves used and the move limit
// alone.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Wins level `level` from a balance of 150 with 7 of 20 moves used, as the board would.
void Win(ScreensScene& s, int level, ScorePanel panel = ScorePanel::Leaderboard) {
    s.SetLevel(level);
    s.store->SetInt("StartLevel", level);
    s.store->SetInt("FirstStartVorlet", 1);
    s.SetBalance(150.0);
    s.Load();
    // Drops what the load reported, so the tests see the events of the win alone.
    s.analytics->Clear();
    // SetMoveCount sets the limit here, not the moves made; MoveApplied counts those. Calling it
    // after Load replaces the limit the level came with.
    s.game().SetMoveCount(20);
    for (int i = 0; i < 7; ++i)
        s.game().MoveApplied();
    s.game().EndGame(true, panel);
}

TEST(Gift, EveryFifthLevelAfterTheFirstIsAGiftLevel) {
    // 0 and -5 divide by five as well but bring nothing, so the level must also be above zero.
    for (const auto& [level, gift] :
         {std::pair{0, false}, std::pair{1, false}, std::pair{4, false}, std::pair{5, true},
          std::pair{6, false}, std::pair{10, true}, std::pair{15, true}, std::pair{-5, false}})
        EXPECT_EQ(IsGiftLevel(level), gift) << level;
}

TEST(Gift, AFifthLevelsWinAddsTheGiftAfterTheWinsOwnEvents) {
    ScreensScene s;
    Win(s, 5);
    // Complete_Currency is the balance after the win's 20 coins, 150 + 20 = 170, and before the
    // gift, which comes last and makes it 270. MoveUsage is a percentage: 7 of 20 is 35.
    EXPECT_EQ(s.analytics->EventTexts(), (Texts{
                                             "custom LevelSuccess:Level_5",
                                             "game_finished true 7 LevelID_5",
                                             "custom Complete_Currency:Level_5:170",
                                             "custom Complete_MoveCount:Level_5:7",
                                             "custom Complete_ElapsedTime:Level_5:0",
                                             "custom Complete_MoveUsage:Level_5:35",
                                             "custom Gift:Level_5:100",
                                         }));
    EXPECT_EQ(s.currency().count, 270.0);
    EXPECT_EQ(VorletHelper::StoreGetDouble(*s.store, "Currency", 0.0), 270.0) << "stored at once";
    EXPECT_EQ(s.screens.winPanel->totalCurrencyCollected, 126 + 150 - 0)
        << "the win screen's total counts the win reward alone";
}

TEST(Gift, OtherLevelsBringNoGift) {
    for (const int level : {0, 4, 6, 9}) {
        ScreensScene s;
        Win(s, level, level > 2 ? ScorePanel::Leaderboard : ScorePanel::Basic);
        EXPECT_EQ(s.currency().count, 170.0) << level;
        for (const std::string& event : s.analytics->EventTexts())
            EXPECT_EQ(event.find("Gift"), std::string::npos) << level << ": " << event;
        // By 0.6 s a gift box would be up, as the tests of gift levels show, so its absence is not
        // just an early look.
        s.RunFor(0.6f);
        EXPECT_FALSE(Shown(s.screens.winPanel->giftObj)) << level;
    }
}

TEST(Gift, TheWinScreenShowsItClosedAndATapOpensIt) {
    ScreensScene s;
    Win(s, 10);
    WinPanel& win = *s.screens.winPanel;
    const auto coins = [&] {
        return s.engine.scene().FindObjectsOfType<CurrencyUIEffect>().size();
    };
    // The two looks, at 0.45 s and 0.55 s, bracket the moment of the reveal.
    s.RunFor(0.45f);
    EXPECT_FALSE(Shown(win.giftObj));
    s.RunFor(0.1f);
    ASSERT_TRUE(Shown(win.nextObj));
    ASSERT_TRUE(Shown(win.giftObj)) << "shown with the next button";
    EXPECT_TRUE(Shown(win.giftClosedObj));
    EXPECT_FALSE(Shown(win.giftOpenedObj));
    EXPECT_EQ(coins(), 0u) << "nothing flies from a closed box";
    // Waiting shows that time alone does not release the gift: count is 270 but tempCount stays at
    // 270 - 100 = 170.
    s.RunFor(2.0f);
    EXPECT_EQ(s.currency().count, 270.0) << "the gift is the player's from the win on";
    EXPECT_EQ(s.currency().tempCount, 170.0) << "the counter waits for the box to be opened";

    s.Tap(*win.giftObj);
    EXPECT_TRUE(win.giftOpened());
    EXPECT_FALSE(Shown(win.giftClosedObj));
    EXPECT_TRUE(Shown(win.giftOpenedObj));
    EXPECT_EQ(win.giftText->text, "+100");
    ASSERT_EQ(coins(), 1u);
    const GameObject& coin =
        s.engine.scene().FindObjectsOfType<CurrencyUIEffect>()[0]->gameObject();
    EXPECT_TRUE(coin.transform().IsChildOf(win.transform())) << "over the win screen's backdrop";
    // The second tap comes while the first coin is still in flight, so a repeated opening would
    // show as a second coin.
    s.Tap(*win.giftObj);
    EXPECT_EQ(coins(), 1u) << "a box opens once";
    s.RunFor(1.1f);
    EXPECT_EQ(coins(), 0u) << "the coin removes itself after its flight";
    EXPECT_EQ(s.currency().tempCount, 270.0) << "the counter counted the gift in";
    EXPECT_EQ(s.currency().count, 270.0);
}

TEST(Gift, AnUnopenedGiftIsKeptWhenTheNextLevelStarts) {
    ScreensScene s;
    Win(s, 5);
    s.RunFor(0.6f);
    ASSERT_TRUE(Shown(s.screens.winPanel->giftObj));
    // The balance comes back through the store, where the gift was written at the win, so the box
    // need not be opened to keep it.
    s.Load();  // the next button's reload, the box still closed
    EXPECT_EQ(s.currency().count, 270.0);
    s.RunFor(1.5f);
    EXPECT_EQ(s.currency().tempCount, 270.0) << "a new scene holds nothing back";
}

TEST(Stars, TheShareOfMovesLeftLightsThem) {
    struct Case {
        int used;
        int limit;
        int stars;
    };
    // Half or more of the moves left gives three stars: 10 of 20 used does, 11 leaves 45% and
    // gives two. 16 used leaves 20%, still two; 17 leaves 15%, one. A used-up, overrun or zero
    // limit still gives one.
    for (const Case& c : {Case{0, 20, 3}, Case{10, 20, 3}, Case{11, 20, 2}, Case{16, 20, 2},
                          Case{17, 20, 1}, Case{20, 20, 1}, Case{25, 20, 1}, Case{0, 0, 1}})
        EXPECT_EQ(StarsForMoves(c.used, c.limit), c.stars) << c.used << " of " << c.limit;
}

TEST(Stars, BesideTheLeaderboardTheStarsAndCoinsStayInAStripOverTheNextButton) {
    {
        ScreensScene s;
        Win(s, 4);  // 7 of 20 used
        WinPanel& win = *s.screens.winPanel;
        s.RunFor(0.45f);
        EXPECT_FALSE(Shown(win.rewardObj));
        s.RunFor(0.1f);
        ASSERT_TRUE(Shown(win.nextObj));
        EXPECT_TRUE(Shown(win.rewardObj)) << "with the next button and the leaderboard";
        EXPECT_FALSE(Shown(win.scoreObj)) << "the leaderboard takes the score block's place";
        EXPECT_EQ(win.rewardStars->litCount(), 3);
        const Rect strip = win.rewardObj->GetComponent<RectTransform>()->screenRect();
        const Rect next = win.nextObj->GetComponent<RectTransform>()->screenRect();
        // A larger y is higher on the screen.
        EXPECT_GT(strip.center().y, next.center().y) << "over the next button";
        EXPECT_LE(std::abs(strip.center().x - next.center().x), 1.0f);
    }
    ScreensScene basic;
    Win(basic, 1, ScorePanel::Basic);
    basic.RunFor(0.6f);
    EXPECT_TRUE(Shown(basic.screens.winPanel->scoreObj));
    EXPECT_FALSE(Shown(basic.screens.winPanel->rewardObj)) << "the score block shows them itself";
}

TEST(Stars, TheScoreBlockLightsAsManyAsTheWinEarned) {
    {
        ScreensScene s;
        Win(s, 1, ScorePanel::Basic);  // 7 of 20 used: more than half left
        s.RunFor(0.55f);
        ASSERT_TRUE(Shown(s.screens.winPanel->scoreObj));
        StarRating& rating = *s.screens.winPanel->stars;
        EXPECT_EQ(rating.litCount(), 3);
        ASSERT_EQ(rating.stars.size(), 3u);
        EXPECT_EQ(rating.stars[2]->color, rating.litColor);
    }
    ScreensScene tight;
    // Win is fixed at 7 of 20, so a tighter game is staged by hand: 9 of 10 used leaves 10%, one
    // star.
    tight.SetLevel(2);
    tight.Load();
    tight.game().SetMoveCount(10);
    for (int i = 0; i < 9; ++i)
        tight.game().MoveApplied();
    tight.game().EndGame(true, ScorePanel::Basic);
    tight.RunFor(0.55f);
    StarRating& one = *tight.screens.winPanel->stars;
    EXPECT_EQ(one.litCount(), 1);
    EXPECT_EQ(one.stars[0]->color, one.litColor);
    // Stars light from index 0 up, so with one earned the second is the first dark one.
    EXPECT_EQ(one.stars[1]->color, one.unlitColor);
}

}  // namespace
}  // namespace cl
