// SPDX-License-Identifier: MIT
// The screen manager's own work: the singleton rule, the bottom menu's scale, the coin effect's
// flight and the upgrade buttons' refresh.
#include <gtest/gtest.h>

#include <string>

#include "economy/UpgradeUI.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "screens/CurrencyUIEffect.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/UIManager.hpp"

namespace cl {
namespace {

using screenstest::kFrame;
using screenstest::ScreensScene;

// The expected values fit 1.5 minus width over height: 1080 / 1920 is 0.5625, which gives 0.9375,
// and 1080 / 2400 is 0.45, which gives 1.05. A width of zero gives the neutral scale 1 instead of
// following that formula.
TEST(UIManager, TheBottomMenuGrowsOnNarrowerScreens) {
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c :
         {Case{1080, 1920, 0.9375f}, Case{1080, 2400, 1.05f}, Case{0, 1920, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(BottomMenuScale(c.width, c.height), c.scale);
    }
    ScreensScene s;
    s.Load();
    EXPECT_EQ(s.screens.upgradeButtons->transform().localScale, glm::vec3(0.9375f));
}

// The removal is marked while the component is being added, with no frame in between, and it takes
// the whole object. The first manager must remain the instance.
TEST(UIManager, ASecondManagerRemovesItself) {
    ScreensScene s;
    s.Load();
    UIManager* first = UIManager::instance.Get();
    GameObject& extra = s.engine.scene().CreateObject("SecondUIManager");
    extra.AddComponent<UIManager>();
    EXPECT_TRUE(extra.isMarkedForRemoval());
    EXPECT_EQ(UIManager::instance.Get(), first);
}

// The screen size is in pixels; the end is an anchored position, so it is compared with
// anchoredPosition and not with a screen point.
struct FlightCase {
    int width, height;
    glm::vec2 end;
};

class CoinFlightTest : public testing::TestWithParam<FlightCase> {};

TEST_P(CoinFlightTest, StartsAtTheBoardPointAndEndsByTheCounter) {
    const FlightCase& c = GetParam();
    EXPECT_EQ(CurrencyEffectTarget(c.width, c.height), c.end);

    ScreensScene s;
    // The size is set before Load so that the canvas and camera are in place for it from the
    // start.
    s.engine.display().SetScreenSize(c.width, c.height);
    s.Load();
    GameObject& inGame = *UIManager::instance->inGameUIPanel;
    // The new coin is appended as the last child, so the count taken before the effect is also its
    // index.
    const int children = inGame.transform().childCount();
    const glm::vec3 boardPoint(1.0f, -2.0f, 0.0f);
    UIManager::instance->CurrencyCollectedEffect(boardPoint);
    ASSERT_EQ(inGame.transform().childCount(), children + 1);
    GameObject& coin = inGame.transform().GetChild(children)->gameObject();
    // The plain reference is no longer usable once the coin is removed; this Ref turns false then
    // and shows that it has gone.
    Ref<GameObject> coinRef(coin);
    const glm::vec3 expected = Camera::main(s.engine.scene())->WorldToScreenPoint(boardPoint);
    EXPECT_NEAR(coin.transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(coin.transform().position().y, expected.y, 1e-3f);

    // The first frame still starts from where the manager put the coin.
    s.Frames(1);
    const glm::vec2 afterOne = coin.GetComponent<RectTransform>()->screenPosition();
    EXPECT_LT(glm::distance(afterOne, glm::vec2(expected)), 5.0f);

    // One frame has already run, so this stops a frame short of the full second: the coin still
    // exists, almost transparent and almost at its target. The next frame ends the flight.
    s.RunFor(1.0f - 2 * kFrame);
    ASSERT_TRUE(coinRef);
    EXPECT_LT(coin.GetComponentInChildren<Image>()->color.a, 0.05f);
    EXPECT_LT(glm::distance(coin.GetComponent<RectTransform>()->anchoredPosition(), c.end), 3.0f);
    s.Frames(1);
    EXPECT_FALSE(coinRef) << "the coin removes itself after its 1 s flight";

    // The flight's end is the target itself, not a point rounded near it.
    UIManager::instance->CurrencyCollectedEffect(boardPoint);
    // The first coin has left the panel, so the second takes the same index.
    auto& second =
        *inGame.transform().GetChild(children)->gameObject().GetComponent<RectTransform>();
    s.Frames(1);
    // Completing the tweens of this transform puts it on their end value, which allows an exact
    // comparison in place of the 3-unit tolerance above.
    s.engine.tweens().Complete(&second);
    EXPECT_EQ(second.anchoredPosition(), c.end);
}

// The end lies 128 and 164 short of half the screen size: 540 - 128 = 412 and 960 - 164 = 796. The
// odd size 1081 x 1921 must give the same point, so the halves are rounded down.
INSTANTIATE_TEST_SUITE_P(Screens, CoinFlightTest,
                         testing::Values(FlightCase{1080, 1920, {412.0f, 796.0f}},
                                         FlightCase{1081, 1921, {412.0f, 796.0f}},
                                         FlightCase{720, 1280, {232.0f, 476.0f}}),
                         [](const testing::TestParamInfo<FlightCase>& p) {
                             return std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

// Counts the refreshes that reach it through the UpgradeUI interface, as a real upgrade button
// would receive them.
class CountingUpgrade : public Component, public UpgradeUI {
  public:
    void RefreshUI() override { ++refreshes; }
    int refreshes = 0;
};

TEST(UIManager, RefreshUpgradeUIsReachesEveryTaggedUpgradeButton) {
    ScreensScene s;
    s.Load();
    Scene& scene = s.engine.scene();
    // The three objects share their parent and component type and differ only in name and tag, so
    // the zero for the last one shows that the tag decides who is refreshed.
    auto make = [&](const char* name, const char* tag) -> CountingUpgrade& {
        GameObject& object = scene.CreateObject(name, &s.screens.upgradeButtons->transform());
        object.tag = tag;
        return object.AddComponent<CountingUpgrade>();
    };
    CountingUpgrade& count = make("Count", "UpgradeObject");
    CountingUpgrade& attack = make("Attack", "UpgradeObject");
    CountingUpgrade& untagged = make("Other", "Untagged");
    UIManager::instance->RefreshUpgradeUIs();
    EXPECT_EQ(count.refreshes, 1);
    EXPECT_EQ(attack.refreshes, 1);
    EXPECT_EQ(untagged.refreshes, 0);
}

}  // namespace
}  // namespace cl
