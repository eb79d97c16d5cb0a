// SPDX-License-Identifier: MIT
// The leaderboard list's scroll view: normalised positions move the content so that 1 shows its
// top rows and 0 its bottom rows.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"

namespace cl {
namespace {

struct ScrollFixture : ::testing::Test {
    Engine engine;
    ScrollView* view = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        Scene& scene = engine.scene();
        Canvas& canvas = CreateCanvas(scene, "canvas");
        // A 600 x 400 window onto a list 1000 high, hung from the window's top edge.
        viewport = &CreateScreenElement(scene, "scroll view", &canvas.transform());
        viewport->SetSizeDelta({600, 400});
        content = &CreateScreenElement(scene, "content", &viewport->transform());
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({600, 1000});
        view = &viewport->gameObject().AddComponent<ScrollView>();
        view->content = content;
    }
};

TEST_F(ScrollFixture, VerticalPositionAlignsTheContentWithTheViewport) {
    struct Case {
        float position;
        float contentTop;  // pixels; the viewport spans 760 to 1160
    };
    // 600 of the 1000 are hidden: 1 puts the top at the top, 0 the bottom at the bottom.
    const Case cases[] = {{1.0f, 1160}, {0.0f, 1760}, {0.5f, 1460}, {0.25f, 1610}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        view->SetVerticalNormalizedPosition(c.position);
        const Rect seen = content->screenRect();
        EXPECT_NEAR(seen.max().y, c.contentTop, 1e-3f);
        EXPECT_NEAR(view->verticalNormalizedPosition(), c.position, 1e-5f);
    }
}

TEST_F(ScrollFixture, OutOfRangeIsClampedAndNotANumberIgnored) {
    view->SetVerticalNormalizedPosition(0.5f);
    view->SetVerticalNormalizedPosition(NAN);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.5f, 1e-5f);
    view->SetVerticalNormalizedPosition(3.0f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_NEAR(content->screenRect().max().y, 1160, 1e-3f);
}

TEST_F(ScrollFixture, AxisWithNothingHiddenKeepsTheValueSetAndTheContentInView) {
    // The list is exactly as wide as its window: the horizontal position has nothing to move.
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(view->horizontalNormalizedPosition(), 0.5f);
    EXPECT_NEAR(content->screenRect().min.x, 240, 1e-3f);
    // Without content the value is only remembered.
    view->content = nullptr;
    view->SetVerticalNormalizedPosition(0.2f);
    EXPECT_EQ(view->verticalNormalizedPosition(), 0.2f);
}

TEST_F(ScrollFixture, AViewportScaledToNothingLeavesTheContentWhereItCanComeBack) {
    // The leaderboard window is reset to scale 0 and scrolled before it grows in.
    viewport->transform().localScale = glm::vec3(0.0f);
    view->SetHorizontalNormalizedPosition(0.5f);
    view->SetVerticalNormalizedPosition(1.0f);
    viewport->transform().localScale = glm::vec3(1.0f);
    view->SetVerticalNormalizedPosition(1.0f);
    const Rect seen = content->screenRect();
    ASSERT_TRUE(std::isfinite(seen.min.x) && std::isfinite(seen.min.y));
    EXPECT_NEAR(seen.max().y, 1160, 1e-3f);
}

}  // namespace
}  // namespace cl
