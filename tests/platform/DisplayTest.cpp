// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/Display.hpp"

namespace cl {
namespace {

// Checks what a freshly constructed Display reports and how a resolution request travels:
// SetResolution stores it for requestedResolution() and hands it to the installed hook, while the
// reported screen size stays as it was.
TEST(DisplayTest, HeadlessDefaultsAreTheDesktopPortraitViewport) {
    Display display;
    EXPECT_EQ(display.platformName(), "Linux");
    EXPECT_FALSE(display.isAndroid());
    EXPECT_EQ(display.screenWidth(), 1080);
    EXPECT_EQ(display.screenHeight(), 1920);
    EXPECT_EQ(display.vSyncCount(), 1);
    EXPECT_EQ(display.targetFrameRate(), -1);
    EXPECT_FALSE(display.requestedResolution().has_value());
    display.SetPlatformName("Android");
    EXPECT_TRUE(display.isAndroid());
}

TEST(DisplayTest, ResolutionRequestIsRecordedAndPassedToTheWindowLayer) {
    Display display;
    display.SetResolution(640, 480, false, 30);  // recorded with no hook installed
    std::vector<Display::Resolution> seen;
    display.SetResolutionHook([&](const Display::Resolution& r) { seen.push_back(r); });
    display.SetResolution(720, 1600, true, 60);

    // The 640 x 480 request came before the hook was installed and is not replayed to it, so one
    // entry arrives. requestedResolution() holds the latest request, not the first.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].width, 720);
    EXPECT_EQ(seen[0].height, 1600);
    ASSERT_TRUE(display.requestedResolution().has_value());
    EXPECT_EQ(display.requestedResolution()->width, 720);
    EXPECT_TRUE(display.requestedResolution()->fullScreen);
    EXPECT_EQ(display.requestedResolution()->refreshRate, 60);
    // The viewport changes only when the window layer reports a new size.
    EXPECT_EQ(display.screenWidth(), 1080);
}

}  // namespace
}  // namespace cl
