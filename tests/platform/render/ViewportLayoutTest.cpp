// SPDX-License-Identifier: MIT
// The viewport: the window itself between 9:22 and 3:4, letterboxed to the nearest of the two
// beyond them; and how SDL's window points (top left, in points) become viewport pixels (lower
// left, in pixels).
#include <gtest/gtest.h>

#include "platform/render/ViewportLayout.hpp"

namespace cl {
namespace {

struct FitCase {
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::ivec2 origin;
    glm::ivec2 size;
};

TEST(ViewportLayoutTest, TakesThePortraitShapesWholeAndLetterboxesTheRestToTheNearestEnd) {
    const FitCase cases[] = {
        {{540, 960}, {540, 960}, {0, 0}, {540, 960}},      // the default window, 9:16
        {{390, 844}, {390, 844}, {0, 0}, {390, 844}},      // a 19.5:9 phone
        {{360, 840}, {360, 840}, {0, 0}, {360, 840}},      // 9:21
        {{360, 880}, {360, 880}, {0, 0}, {360, 880}},      // 9:22, the narrowest taken whole
        {{600, 800}, {600, 800}, {0, 0}, {600, 800}},      // 3:4, the widest
        {{800, 960}, {800, 960}, {40, 0}, {720, 960}},     // too wide: bars left and right
        {{844, 390}, {844, 390}, {275, 0}, {293, 390}},    // landscape: a centred column
        {{280, 1000}, {280, 1000}, {0, 158}, {280, 684}},  // too tall: bars above and below
        {{540, 960}, {1080, 1920}, {0, 0}, {1080, 1920}},  // high-DPI: pixels, not points
        {{0, 0}, {0, 0}, {0, 0}, {1, 1}},                  // minimised: never zero
    };
    for (const FitCase& c : cases) {
        const ViewportLayout layout(c.window, c.drawable);
        EXPECT_EQ(layout.origin(), c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(layout.size(), c.size) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(layout.screenSize(), c.size);
    }
}

TEST(ViewportLayoutTest, AToolThatAsksForANarrowerWidestShapeGetsWiderBars) {
    // The editor's 1280 x 800 window keeps a 9:16 view between its two panels.
    const ViewportLayout editor({1280, 800}, {1280, 800}, glm::ivec2(0), 9.0f / 16.0f);
    EXPECT_EQ(editor.size(), glm::ivec2(450, 800));
    EXPECT_EQ(editor.origin(), glm::ivec2(415, 0));
    // A shape between the two ends is taken whole; asks beyond them hold at the game's ends.
    EXPECT_EQ(ViewportLayout({450, 800}, {450, 800}, glm::ivec2(0), 9.0f / 16.0f).size(),
              glm::ivec2(450, 800));
    EXPECT_EQ(ViewportLayout({1280, 800}, {1280, 800}, glm::ivec2(0), 2.0f).size(),
              glm::ivec2(600, 800));
    EXPECT_EQ(ViewportLayout({1280, 800}, {1280, 800}, glm::ivec2(0), 0.1f).size(),
              glm::ivec2(327, 800));
}

struct PointCase {
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::vec2 windowPoint;
    glm::vec2 screen;
};

TEST(ViewportLayoutTest, WindowPointsBecomeViewportPixelsFromTheLowerLeft) {
    const PointCase cases[] = {
        {{540, 960}, {540, 960}, {0, 960}, {0, 0}},        // bottom-left corner
        {{540, 960}, {540, 960}, {540, 0}, {540, 960}},    // top-right corner
        {{800, 960}, {800, 960}, {40, 960}, {0, 0}},       // the bar's edge is the viewport's
        {{800, 960}, {800, 960}, {400, 480}, {360, 480}},  // the middle stays the middle
        {{800, 960}, {800, 960}, {10, 480}, {-30, 480}},   // inside the left bar: outside
        {{280, 1000}, {280, 1000}, {100, 842}, {100, 0}},  // bottom bar edge
        {{280, 1000}, {280, 1000}, {100, 358}, {100, 484}},
        {{390, 844}, {390, 844}, {195, 0}, {195, 844}},      // a tall phone: no bars
        {{540, 960}, {1080, 1920}, {270, 480}, {540, 960}},  // high-DPI: points doubled
        {{540, 960}, {1080, 1920}, {10, 950}, {20, 20}},
    };
    for (const PointCase& c : cases) {
        const ViewportLayout layout(c.window, c.drawable);
        const glm::vec2 got = layout.WindowPointToScreen(c.windowPoint);
        EXPECT_NEAR(got.x, c.screen.x, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(got.y, c.screen.y, 1e-3f) << c.window.x << "x" << c.window.y;
        // And back: a measurement presses where the game's own point is.
        const glm::vec2 back = layout.ScreenToWindowPoint(c.screen);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3f) << c.window.x << "x" << c.window.y;
    }
}

TEST(ViewportLayoutTest, TouchPositionsAndARequestedResolutionFollowTheSameMapping) {
    // A phone drawing the game at 720 x 1280 inside a 1080 x 1920 panel.
    const ViewportLayout layout({1080, 1920}, {1080, 1920}, {720, 1280});
    EXPECT_EQ(layout.size(), glm::ivec2(1080, 1920));
    EXPECT_EQ(layout.screenSize(), glm::ivec2(720, 1280));
    const glm::vec2 middle = layout.NormalizedPointToScreen({0.5f, 0.5f});
    EXPECT_NEAR(middle.x, 360.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 640.0f, 1e-3f);
    const glm::vec2 corner = layout.NormalizedPointToScreen({1.0f, 0.0f});
    EXPECT_NEAR(corner.x, 720.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 1280.0f, 1e-3f);
    EXPECT_TRUE(layout.ContainsScreenPoint(corner));
    EXPECT_FALSE(layout.ContainsScreenPoint({-1.0f, 10.0f}));
}

}  // namespace
}  // namespace cl
