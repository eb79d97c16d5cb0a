// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/Haptics.hpp"

namespace cl {
namespace {

// Plays more presets than Haptics keeps, then checks that the list is capped with the newest play
// last, while the count and the rumble hook cover every play. Clear empties the list and zeroes
// the count.
TEST(Haptics, KeepsOnlyRecentPlaysButCountsThemAll) {
    Haptics haptics;
    std::vector<HapticPreset> rumbled;
    haptics.SetRumbleHook([&](HapticPreset p) { rumbled.push_back(p); });
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < Haptics::kRecordedPlays + extra; ++i)
        haptics.Play(i % 2 ? HapticPreset::LightImpact : HapticPreset::HeavyImpact);
    haptics.Play(HapticPreset::Success);

    EXPECT_EQ(haptics.played().size(), Haptics::kRecordedPlays);
    EXPECT_EQ(haptics.played().back(), HapticPreset::Success);
    // The final 1 is the Success play after the loop.
    EXPECT_EQ(haptics.playCount(), Haptics::kRecordedPlays + extra + 1);
    EXPECT_EQ(rumbled.size(), Haptics::kRecordedPlays + extra + 1);

    haptics.Clear();
    EXPECT_TRUE(haptics.played().empty());
    EXPECT_EQ(haptics.playCount(), 0u);
}

}  // namespace
}  // namespace cl
