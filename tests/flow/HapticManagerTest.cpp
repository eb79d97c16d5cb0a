// SPDX-License-Identifier: MIT
// Haptics play through the one gate: never on Android, otherwise every request.
#include <gtest/gtest.h>

#include <deque>

#include "flow/FlowScene.hpp"
#include "flow/HapticManager.hpp"
#include "platform/Engine.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;
using Presets = std::deque<HapticPreset>;

// Checks that a haptic request reaches the engine's record on a desktop and is dropped on Android.
// The platform name is set before Load, because GameManager takes it up at creation, and
// PlayHaptic is then called with the engine. These scenes add no icon panel, so the platform alone
// decides.
TEST(HapticManager, PlaysThePresetOnADesktop) {
    FlowScene flow;
    flow.Load();
    HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
    EXPECT_EQ(flow.engine.haptics().played(), Presets{HapticPreset::LightImpact});
}

TEST(HapticManager, PlaysNothingOnAndroid) {
    FlowScene flow;
    flow.engine.display().SetPlatformName("Android");
    flow.Load();
    ASSERT_TRUE(flow.game().isAndroid);
    HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
    EXPECT_TRUE(flow.engine.haptics().played().empty());
}

TEST(HapticManager, WithoutAGameManagerThePlatformStillDecides) {
    FlowScene flow;
    // Without a GameManager there is no isAndroid to read, so the display's platform name has to
    // settle it.
    flow.withGameManager = false;
    flow.engine.display().SetPlatformName("Android");
    flow.Load();
    HapticManager::PlayHaptic(flow.engine, HapticPreset::LightImpact);
    EXPECT_TRUE(flow.engine.haptics().played().empty());
}

}  // namespace
}  // namespace cl
