// SPDX-License-Identifier: MIT
// Screen layout as the goal tiles, the particles' targets and the coin effect rely on it: anchored
// positions in reference units and the pixels they land on at different viewport sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct LayoutFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        scene = &engine.scene();
        canvas = &CreateCanvas(*scene, "canvas");
    }
    RectTransform& Element(const char* name, Transform* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                           glm::vec2 anchored) {
        RectTransform& rect = CreateScreenElement(*scene, name, parent);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return rect;
    }
    // The goal row: a 1000 x 200 panel hanging from the top edge, 50 units down.
    RectTransform& TopPanel() {
        return Element("quest panel", &canvas->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                       {1000, 200}, {0, -50});
    }
    RectTransform& Tile(RectTransform& panel, float x) {
        return Element("tile", &panel.transform(), glm::vec2(0.5f), glm::vec2(0.5f),
                       glm::vec2(0.5f), {70, 70}, {x, 0});
    }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CanvasScaleTest, ScaleFactorBlendsWidthAndHeightRatios) {
    const glm::vec2 reference(1080, 1920);
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 1080}, 0.5f, 0.75f},  // sqrt(1 * 0.5625)
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1920, 1080}, 0.5f, 1.0f},     // twice as wide relative, half as high: they cancel
        {{1080, 1080}, 0.0f, 1.0f},     // width alone
        {{1080, 1080}, 1.0f, 0.5625f},  // height alone
        {{0, 1920}, 0.5f, 1.0f},        // an empty screen does not scale to nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, reference, c.match), c.scale, 1e-5f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
}

TEST_F(LayoutFixture, GoalTilesUnderTopPanelLandOnTheSamePlaceAtEveryViewport) {
    RectTransform& panel = TopPanel();
    RectTransform& first = Tile(panel, -160);
    RectTransform& last = Tile(panel, 160);
    struct Case {
        int width, height;
        glm::vec2 panelPivot;  // the panel's top middle
        glm::vec2 firstTile, lastTile;
    };
    // Scale s; the panel's top middle sits 50 s below the top edge, its middle 100 s lower; the
    // tiles stand 160 s either side of the middle.
    const Case cases[] = {
        {1080, 1920, {540, 1870}, {380, 1770}, {700, 1770}},
        {540, 960, {270, 935}, {190, 885}, {350, 885}},              // s = 0.5
        {1080, 1080, {540, 1042.5f}, {420, 967.5f}, {660, 967.5f}},  // s = 0.75, not 9:16
        {1920, 1080, {960, 1030}, {800, 930}, {1120, 930}},          // s = 1, landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine.display().SetScreenSize(c.width, c.height);
        ExpectNear(panel.screenPosition(), c.panelPivot, "panel");
        ExpectNear(first.screenPosition(), c.firstTile, "first tile");
        ExpectNear(last.screenPosition(), c.lastTile, "last tile");
        EXPECT_EQ(first.anchoredPosition(), glm::vec2(-160, 0)) << "the layout value stays";
        // After a frame the transform itself is in place, for code that reads it directly.
        engine.Step(kDt);
        ExpectNear(glm::vec2(first.transform().position()), c.firstTile, "transform");
    }
}

TEST_F(LayoutFixture, CornersAndStretchedPanelsFollowTheScreenEdges) {
    RectTransform& lowerLeft =
        Element("lower left", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {20, 30});
    RectTransform& upperRight = Element("upper right", &canvas->transform(), {1, 1}, {1, 1}, {1, 1},
                                        {100, 100}, {-20, -30});
    RectTransform& fullScreen =
        Element("backdrop", &canvas->transform(), {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
    for (const glm::ivec2 size :
         {glm::ivec2(1080, 1920), glm::ivec2(540, 960), glm::ivec2(1200, 1600)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        engine.display().SetScreenSize(size.x, size.y);
        const float s = canvas->scaleFactor();
        const glm::vec2 screen(size);
        ExpectNear(lowerLeft.screenPosition(), glm::vec2(20, 30) * s, "lower left");
        ExpectNear(upperRight.screenPosition(), screen - glm::vec2(20, 30) * s, "upper right");
        const Rect backdrop = fullScreen.screenRect();
        ExpectNear(backdrop.min, {0, 0}, "backdrop min");
        ExpectNear(backdrop.size, screen, "backdrop size");
        ExpectNear(upperRight.screenRect().min, screen - glm::vec2(120, 130) * s, "hit rectangle");
    }
}

TEST_F(LayoutFixture, AnchoredPositionAndScreenPositionConvertBothWays) {
    RectTransform& panel = TopPanel();
    RectTransform& tile = Tile(panel, 0);
    struct Case {
        glm::vec2 anchored;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{-160, 0}, {380, 1770}}, {{80, -40}, {620, 1730}}, {{0, 0}, {540, 1770}}};
    for (const Case& c : cases) {
        tile.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(tile.anchoredPosition(), c.anchored);
        ExpectNear(tile.screenPosition(), c.screen, "set anchored, read pixels");
        // The other way, as a particle or the coin effect is placed: pixels in, anchored out.
        tile.SetAnchoredPosition({999, 999});
        tile.transform().SetPosition(glm::vec3(c.screen, 0));
        ExpectNear(tile.anchoredPosition(), c.anchored, "set pixels, read anchored");
    }
    // A tween of the position moves the anchored position with it.
    engine.tweens().Move(tile.transform(), glm::vec3(380, 1770, 0), 0.1f);
    for (int i = 0; i < 12; ++i)
        engine.Step(kDt);
    ExpectNear(tile.anchoredPosition(), {-160, 0}, "after a position tween");
}

TEST_F(LayoutFixture, NewAnchorsOrPivotKeepTheAnchoredPositionAndMoveTheElement) {
    RectTransform& element = Element("element", &canvas->transform(), glm::vec2(0.5f),
                                     glm::vec2(0.5f), glm::vec2(0.5f), {100, 100}, {10, 20});
    ExpectNear(element.screenPosition(), {550, 980}, "centred");
    element.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(element.anchoredPosition(), glm::vec2(10, 20));
    ExpectNear(element.screenPosition(), {10, 20}, "lower-left anchors");
    // A stretched element's reference point moves with its pivot.
    element.SetAnchors({0, 0}, {1, 0});
    element.SetPivot({1, 0});
    ExpectNear(element.screenPosition(), {1090, 20}, "stretched along the bottom, pivot right");
    EXPECT_EQ(element.rect().size, glm::vec2(1180, 100));
}

TEST_F(LayoutFixture, CopyMadeUnderAParentKeepsItsAnchoredPosition) {
    RectTransform& panel = TopPanel();
    const Prefab tileTemplate = [](Scene& s) -> GameObject& {
        RectTransform& rect = CreateScreenElement(s, "tile", nullptr);
        rect.SetSizeDelta({70, 70});
        rect.SetAnchoredPosition({-160, 0});
        return rect.gameObject();
    };
    GameObject& copy = scene->Instantiate(tileTemplate, &panel.transform());
    const RectTransform& rect = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-160, 0));
    ExpectNear(rect.screenPosition(), {380, 1770}, "placed against the panel");
}

TEST_F(LayoutFixture, HitRectangleFollowsScaleAndRotation) {
    RectTransform& bar = Element("bar", &canvas->transform(), glm::vec2(0.5f), glm::vec2(0.5f),
                                 glm::vec2(0.5f), {400, 100}, {0, 0});
    EXPECT_TRUE(bar.ContainsScreenPoint({720, 960}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 1100}));
    bar.transform().localRotation = EulerDegrees({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint({720, 960}));
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1100}));
    ExpectNear(bar.screenRect().size, {100, 400}, "rotated bounds");
    // A window grown from nothing (the popup starts at scale 0) contains no point until it grows.
    bar.transform().localScale = glm::vec3(0.0f);
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960}));
}

}  // namespace
}  // namespace cl
