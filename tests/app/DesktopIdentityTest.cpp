// SPDX-License-Identifier: MIT
// The game's icon and window class, as the window and the installed icon files get them.
#include <gtest/gtest.h>

#include "app/DesktopIdentity.hpp"
#include "platform/BuildInfo.hpp"

namespace cl {
namespace {

TEST(DesktopIdentityTest, TheWindowGetsTheAppIdAndASquareOpaqueCentredIcon) {
    WindowSettings settings;
    ApplyDesktopIdentity(settings);
    EXPECT_EQ(settings.windowClass, build::kAppId);
    EXPECT_NE(settings.windowClass.find('.'), std::string::npos);  // reverse-DNS
    ASSERT_FALSE(settings.icon.empty());
    EXPECT_EQ(settings.icon.width, settings.icon.height);
    EXPECT_EQ(settings.icon.PixelFromBottom(settings.icon.width / 4, settings.icon.height / 4)[3],
              255);
    EXPECT_EQ(settings.icon.PixelFromBottom(0, 0)[3], 0);  // a clear margin around the cubes
}

}  // namespace
}  // namespace cl
