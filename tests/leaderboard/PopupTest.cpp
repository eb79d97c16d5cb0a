// SPDX-License-Identifier: MIT
// The popup's show: the player's slot and the consecutive ranks around it, the floating row and
// its count, the grow-in, the scroll direction, the finish; and Hide, during a grow-in too.
#include <gtest/gtest.h>

#include "leaderboard/Counter.hpp"
#include "leaderboard/Item.hpp"
#include "leaderboard/LeaderboardScene.hpp"
#include "platform/TwAnimation.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

using leaderboardtest::LeaderboardScene;

// Drives the popup directly, without the service, from a fresh scene and a reset popup. Show fills
// the rows and sets the player's floating row to the old rank, the window grows in, then the
// counters run to the new rank, and at the end the floating row gives way to the player's slot.
// The helpers read that state from the rows, the scale and the counters. A popup that is shown
// again is reset first.
class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.Load();
        popup = &scene.PreparedPopup();
    }
    Item& Row(int i) { return *popup->allLeaders[static_cast<std::size_t>(i)]; }
    // GetCount gives the target of a count, not the number on screen, so it is right even while a
    // counter runs.
    int Rank(Item& item) { return item.placeCounter->GetCount(); }
    bool Showing(Item& item) { return item.content->activeSelf(); }
    float Scale() { return popup->popup->transform().localScale.x; }
    bool Run() {
        return scene.StepUntil([&] { return !popup->isShowAnimating(); });
    }

    LeaderboardScene scene;
    Popup* popup = nullptr;
};

TEST_F(PopupTest, ThePlayersSlotAndTheRanksAroundIt) {
    const int rows = static_cast<int>(kLeaderboardRows);
    struct Case {
        int oldRank, newRank;
        int slot;
        bool up;
    };
    // The slot is the third row from the top or bottom, but never below newRank - 1 rows of room:
    // for 120 to 57, slot 2 makes the rows start at 55, 56, 57; for 5 to 1, slot 0 makes them
    // start at 1.
    const Case cases[] = {
        {120, 57, 2, true},         // a rise: third row
        {5, 1, 0, true},            // the top rank takes the first row
        {10, 2, 1, true},           // the second rank the second row
        {30, 30, 2, true},          // an unchanged rank counts as a rise
        {50, 80, rows - 3, false},  // a fall: third row from the bottom
        {1, 3, 2, false},           // a fall near the top: no row may carry a rank below 1
    };
    const LeaderBoardData& data = scene.data();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldRank << " -> " << c.newRank);
        popup->Reset();
        int completions = 0;
        popup->Show(c.oldRank, c.newRank, [&] { ++completions; });

        EXPECT_EQ(Popup::PlayerSlot(c.up, c.newRank, rows), c.slot);
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(Rank(Row(i)), c.newRank - c.slot + i) << "row " << i;
        Item& slot = Row(c.slot);
        EXPECT_FALSE(Showing(slot)) << "the slot stays empty while the player's row floats";
        Item& floating = *popup->playerItem;
        EXPECT_TRUE(popup->playerItemContainer->activeSelf());
        // The floating row still has the old rank as its target, because its count to the new one
        // is set only after the grow-in.
        EXPECT_EQ(Rank(floating), c.oldRank);
        EXPECT_EQ(floating.username->text, data.PlayerName());
        EXPECT_EQ(floating.icon->sprite, c.up ? data.RankUpSprite() : data.RankDownSprite());
        EXPECT_EQ(floating.icon->color, c.up ? data.RankUpColor() : data.RankDownColor());
        EXPECT_EQ(popup->title->text, data.PopupTitle());

        ASSERT_TRUE(Run());
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(popup->playerItemContainer->activeSelf());
        EXPECT_TRUE(Showing(slot));
        EXPECT_EQ(slot.username->text, data.PlayerName());
        // animatedValue is the number the count has reached, so this proves that it ran to its
        // end, where GetCount would only give the target.
        EXPECT_EQ(slot.placeCounter->animatedValue(), c.newRank);
        EXPECT_EQ(floating.placeCounter->animatedValue(), c.newRank) << "the count reached new";
        // The direction alone decides the final scroll position: 1 to 3 is a fall and ends at 0,
        // although its slot is near the top.
        EXPECT_FLOAT_EQ(popup->scrollView->verticalNormalizedPosition(), c.up ? 1.0f : 0.0f);
        EXPECT_EQ(Scale(), 1.0f);
    }
}

TEST_F(PopupTest, AnotherShowClearsTheEarlierSlot) {
    popup->Show(120, 57, {});
    ASSERT_TRUE(Run());
    popup->Reset();
    popup->Show(50, 80, {});
    // The first show, a rise, put the player in row 2. The second is a fall with its slot near the
    // bottom, so row 2 must be an ordinary player again, with an untinted icon.
    Item& earlierSlot = Row(2);
    EXPECT_TRUE(Showing(earlierSlot));
    EXPECT_EQ(earlierSlot.icon->color, glm::vec4(1.0f));
    EXPECT_NE(earlierSlot.username->text, scene.data().PlayerName());
}

TEST_F(PopupTest, TheGrowInComesBeforeTheCount) {
    popup->Show(120, 57, {});
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(popup->scrollView->enabled());
    // Nine frames fall inside the grow-in and 21 lie past its end, so a changed default duration
    // can break these checks.
    scene.Frames(9);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_FALSE(TwAnimation::IsAnimating(*popup->playerRankCounter)) << "no count yet";
    scene.Frames(12);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(popup->scrollView->enabled());
    EXPECT_TRUE(TwAnimation::IsAnimating(*popup->playerRankCounter));
}

TEST_F(PopupTest, WithoutAGrowInTheCountStartsInTheFrameOfTheShow) {
    // A zero duration must not wait for a frame: the checks below run with no step after Show.
    scene.data().popupAppearDuration = 0.0f;
    popup->Show(120, 57, {});
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(popup->scrollView->enabled());
    EXPECT_TRUE(TwAnimation::IsAnimating(*popup->playerRankCounter));
    EXPECT_TRUE(TwAnimation::IsAnimating(*popup));
}

TEST_F(PopupTest, AHideDuringTheGrowInShrinksFromWhereItIs) {
    int shown = 0;
    int hidden = 0;
    popup->Show(120, 57, [&] { ++shown; });
    scene.Frames(10);
    // The hide has to start from this partial scale. Jumping to full size first would show up as a
    // larger value in the loop.
    const float reached = Scale();
    ASSERT_GT(reached, 0.0f);
    popup->Hide([&] { ++hidden; });
    float largest = 0.0f;
    for (int i = 0; i < 60 && popup->gameObject().activeSelf(); ++i) {
        scene.Frames(1);
        largest = std::max(largest, Scale());
    }
    EXPECT_LE(largest, reached) << "the window never grows again";
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(hidden, 1);
    // These frames run past the time the show would have needed, so a completion left pending
    // would be caught.
    scene.Frames(120);
    EXPECT_EQ(shown, 0) << "a show cut short does not complete";
    EXPECT_FALSE(popup->isShowAnimating());
}

TEST_F(PopupTest, HideRunsItsCompletionOnlyForAShownPopup) {
    struct Case {
        float disappear;
        int framesToHide;  // frames until the popup is gone
    };
    // With no duration the popup must be gone when Hide returns, as no frame is stepped; the other
    // case allows 17 frames.
    for (const Case c : {Case{0.0f, 0}, Case{0.25f, 17}}) {
        SCOPED_TRACE(c.disappear);
        scene.data().popupDisappearDuration = c.disappear;
        // The first pass leaves the popup inactive, so the second also checks that a hidden popup
        // can be shown again.
        popup->Reset();
        popup->Show(10, 5, {});
        ASSERT_TRUE(Run());
        int hidden = 0;
        popup->Hide([&] { ++hidden; });
        scene.Frames(c.framesToHide);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_EQ(hidden, 1);
        popup->Hide([&] { ++hidden; });
        scene.Frames(30);
        EXPECT_EQ(hidden, 1) << "hiding a hidden popup does nothing";
    }
}

}  // namespace
}  // namespace cl
