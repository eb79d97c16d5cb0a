// SPDX-License-Identifier: MIT
// The rank service: the stored rank, the step bands by level number with the game's draws in
// their order, the rank stored before anything shows, the popup found or made, and Hide.
#include <gtest/gtest.h>

#include "leaderboard/Counter.hpp"
#include "leaderboard/Item.hpp"
#include "leaderboard/LeaderboardScene.hpp"
#include "platform/Engine.hpp"
#include "platform/RandomSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

using leaderboardtest::LeaderboardScene;

// Plays wins through the rank service and compares what lands in the store, and in the popup, with
// values the tests work out themselves. Expected ranks come from a second random source with the
// same seed, which repeats the service's draws in the same order, so an added, dropped or swapped
// draw shifts the results. Show stores the new rank inside the call, while the popup animates over
// later frames. Tests therefore read the store at once and step frames only for what the popup
// does.
constexpr const char* kRankKey = Leaderboard::PlayerRankKey;

class LeaderboardTest : public ::testing::Test {
  protected:
    void SetUp() override { scene.Load(); }
    // The fallback of -1 cannot pass for a rank that Show stored, because those are at least 1.
    int StoredRank() { return scene.store->GetInt(kRankKey, -1); }
    bool ShowDone() { return !scene.service().isAnimating(); }

    LeaderboardScene scene;
};

TEST(LeaderboardStepTest, BandsChangeAtTheirEdges) {
    struct Case {
        int level, min, max;
    };
    // Both ends of the bands are listed, so an edge moved by one level fails: level 4 still steps
    // by 500 to 700, level 5 already by 300 to 500.
    const Case cases[] = {
        {0, 500, 700},  {4, 500, 700},  {5, 300, 500},  {9, 300, 500},
        {10, 200, 300}, {19, 200, 300}, {20, 100, 200}, {29, 100, 200},
        {30, 50, 100},  {49, 50, 100},  {50, 30, 50},   {99, 30, 50},
        {100, 10, 20},  {199, 10, 20},  {200, 5, 15},   {100000, 5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Leaderboard::StepRange step = Leaderboard::StepForLevel(c.level);
        EXPECT_EQ(step.min, c.min);
        EXPECT_EQ(step.max, c.max);
    }
}

TEST_F(LeaderboardTest, AWinLowersTheRankByTheLevelsDrawAfterTheSettingsDraw) {
    // The levels sit on both sides of the band edges. A start of 100000 is far above the largest
    // step, so the floor at rank 1 cannot hide a wrong draw.
    for (const int level : {4, 5, 9, 10, 19, 20, 29, 30, 49, 50, 99, 100, 199, 200}) {
        SCOPED_TRACE(level);
        scene.SetLevel(level);
        scene.store->SetInt(kRankKey, 100000);
        scene.engine.random().Seed(31 + static_cast<std::uint32_t>(level));
        RandomSource replay(31 + static_cast<std::uint32_t>(level));
        // This result is dropped on purpose: the service draws from the settings range first, and
        // the replay must use up that draw to stay in step.
        replay.Range(scene.data().MinRankStep(), scene.data().MaxRankStep());
        const Leaderboard::StepRange band = Leaderboard::StepForLevel(level);
        const int step = replay.Range(band.min, band.max);
        scene.service().Show({});
        EXPECT_EQ(StoredRank(), 100000 - step);
        // The show has to end before the next level starts another one.
        ASSERT_TRUE(scene.StepUntil([&] { return ShowDone(); }));
    }
}

TEST_F(LeaderboardTest, TheRankNeverDropsBelowOne) {
    scene.SetLevel(3);
    // Level 3 steps by at least 500, so even 450 would land at -50 or lower. The other values
    // start at or below the floor already.
    for (const int stored : {450, 1, 0, -20}) {
        SCOPED_TRACE(stored);
        scene.store->SetInt(kRankKey, stored);
        scene.service().Show({});
        EXPECT_EQ(StoredRank(), 1);
    }
}

TEST_F(LeaderboardTest, AFirstWinStartsFromARandomRankAndShowsOldAndNew) {
    scene.SetLevel(3);
    scene.engine.random().Seed(9);
    RandomSource replay(9);
    // With no stored rank there are three draws: the initial rank, the unused settings step, then
    // the step of level 3, which is the one subtracted.
    const int first = replay.Range(scene.data().MinInitialRank(), scene.data().MaxInitialRank());
    replay.Range(scene.data().MinRankStep(), scene.data().MaxRankStep());
    const int expected = first - replay.Range(500, 700);
    EXPECT_FALSE(scene.store->HasKey(kRankKey));

    scene.service().Show({});
    EXPECT_EQ(StoredRank(), expected);
    // The popup's own show starts after the service's call returns, so one frame is needed before
    // its rows hold ranks.
    scene.Frames(1);
    Popup& popup = *scene.service().popup();
    EXPECT_EQ(popup.playerItem->placeCounter->GetCount(), first) << "the floating row starts old";
    ASSERT_TRUE(scene.StepUntil([&] { return ShowDone(); }));
    EXPECT_EQ(popup.playerRankCounter->animatedValue(), expected);
}

TEST_F(LeaderboardTest, GetRankDrawsWithoutStoringWhenNoIntIsStored) {
    const int low = scene.data().MinInitialRank();
    const int high = scene.data().MaxInitialRank();
    EXPECT_GE(scene.service().GetRank(), low);
    EXPECT_FALSE(scene.store->HasKey(kRankKey));
    // A string under the key is not a rank, so GetRank must draw a new one instead of failing or
    // returning 0.
    scene.store->SetString(kRankKey, "damaged");
    const int rank = scene.service().GetRank();
    EXPECT_GE(rank, low);
    EXPECT_LT(rank, high);
    scene.store->SetInt(kRankKey, 0);
    EXPECT_EQ(scene.service().GetRank(), 0) << "a stored 0 is a stored rank";
    // Unlike GetRank, Reset stores the rank it draws; before it the store held 0, which the lower
    // bound would reject.
    scene.service().Reset();
    EXPECT_GE(StoredRank(), low);
    EXPECT_LT(StoredRank(), high);
}

TEST_F(LeaderboardTest, TheRankIsStoredBeforeThePopupShowsAndSurvivesAReload) {
    scene.store->SetInt(kRankKey, 800);
    scene.service().Show(800, 640, {});
    EXPECT_EQ(StoredRank(), 640);
    Popup& popup = *scene.service().popup();
    EXPECT_EQ(popup.popup->transform().localScale, glm::vec3(0.0f)) << "reset, not shown yet";
    // The store outlives the scene, so a reload that destroys the popup in the middle of its show
    // cannot lose the rank.
    scene.engine.LoadScene(0);  // the next button's reload, mid-show
    scene.Frames(2);
    EXPECT_EQ(StoredRank(), 640);
    EXPECT_EQ(scene.service().popup(), nullptr) << "the new scene makes its own popup";
}

TEST_F(LeaderboardTest, ThePopupIsMadeOnceFromTheTemplateWithScreenScaling) {
    EXPECT_EQ(scene.service().popup(), nullptr);
    scene.service().Show(500, 400, {});
    ASSERT_TRUE(scene.StepUntil([&] { return ShowDone(); }));
    // The second show must reuse the first popup; making another would raise the count below to
    // two.
    scene.service().Show(400, 300, {});
    ASSERT_TRUE(scene.StepUntil([&] { return ShowDone(); }));
    EXPECT_EQ(scene.engine.scene().FindObjectsOfType<Popup>(true).size(), 1u);
    const Canvas* canvas = scene.service().popup()->gameObject().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f);
}

TEST(LeaderboardSceneTest, APopupAlreadyInTheSceneIsUsed) {
    LeaderboardScene scene;
    GameObject* placed = nullptr;
    // The hook has to be set before Load runs the build. That is why this test makes its own
    // scene: the fixture would already have loaded it.
    scene.extraBuild = [&](Scene& s) {
        placed = &MakeLeaderboardPopup(s, MakeLeaderBoardSettings("someone"));
        // The popup starts inactive, so the service must find inactive objects too and switch this
        // one on.
        placed->SetActive(false);
    };
    scene.Load();
    scene.service().Show(50, 40, {});
    EXPECT_EQ(scene.service().popup(), placed->GetComponent<Popup>());
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_EQ(scene.engine.scene().FindObjectsOfType<Popup>(true).size(), 1u);
}

TEST(LeaderboardSceneTest, ASecondServiceRemovesItself) {
    LeaderboardScene scene;
    Leaderboard* second = nullptr;
    scene.extraBuild = [&](Scene& s) { second = &BuildLeaderboard(s); };
    scene.Load();
    // The pointer is only compared, never followed, since the second service may be destroyed by
    // now.
    EXPECT_NE(Leaderboard::Instance(), second);
    EXPECT_EQ(scene.engine.scene().FindObjectsOfType<Leaderboard>(true).size(), 1u);
}

TEST_F(LeaderboardTest, AFinishedShowRunsItsCompletionOnce) {
    int completions = 0;
    scene.service().Show(300, 200, [&] { ++completions; });
    ASSERT_TRUE(scene.StepUntil([&] { return ShowDone(); }));
    // The extra frames give a repeated completion time to show up.
    scene.Frames(120);
    EXPECT_EQ(completions, 1);
}

TEST_F(LeaderboardTest, AHideBeforeTheAnimationStartsKeepsThePopupClosed) {
    int shown = 0;
    int hidden = 0;
    scene.service().Show(300, 200, [&] { ++shown; });
    // No frame runs between Show and Hide, so the start that is still pending must be cancelled:
    // only the hide completes, and the service must not stay marked as animating.
    scene.service().Hide([&] { ++hidden; });
    scene.Frames(180);
    EXPECT_FALSE(scene.service().popup()->gameObject().activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(scene.service().isAnimating());
}

TEST_F(LeaderboardTest, HideWithoutAPopupDoesNothing) {
    int hidden = 0;
    // Hide must neither make a popup just to close it nor run the completion.
    scene.service().Hide([&] { ++hidden; });
    scene.Frames(30);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(scene.service().popup(), nullptr);
}

}  // namespace
}  // namespace cl
