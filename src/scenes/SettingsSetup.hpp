// SPDX-License-Identifier: MIT
// The play scene's settings, debug menu and upgrades: the icon bar (restart, settings) with the
// settings panel holding the sound and vibration switches, the keyboard shortcuts, the hidden
// debug corners and menu, and the two upgrade buttons of the start overlay with their records.
// Looks (sizes, colours, captions) live in the .cpp beside this header.
#pragma once

#include <array>
#include <vector>

#include "economy/UpgradeDetail.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Button;
class DebugManager;
class FlashText;
class GameObject;
class IconPanel;
class Scene;
class Text;
class Transform;
class UpgradeManager;
class UpgradeObject;
struct ScreenObjects;

// What BuildSettings made, for the scene builder, tests and tools. The refs read as empty once
// the scene is gone.
struct SettingsObjects {
    Ref<IconPanel> iconPanel;
    Ref<Button> restartIcon;
    Ref<Button> settingsIcon;
    Ref<GameObject> settingsPanel;
    Ref<Button> audioIcon;
    Ref<Button> vibrationIcon;
    Ref<Button> colorVisionIcon;

    Ref<DebugManager> debugManager;
    Ref<Button> leftCorner;   // invisible, top left
    Ref<Button> rightCorner;  // invisible, top right
    Ref<GameObject> debugMenu;
    std::array<Ref<Button>, 9> debugButtons;  // button k is debugButtons[k - 1]
    Ref<Text> debugNotice;

    Ref<UpgradeManager> upgradeManager;
    Ref<UpgradeObject> countUpgrade;
    Ref<UpgradeObject> attackUpgrade;
    Ref<FlashText> upgradeNotice;  // where a refused upgrade tap says why
};

// The side of the invisible debug corners, in reference units.
constexpr float kDebugCornerSize = 100.0f;

// The play scene's upgrade records: "Extra moves" (Count, 1 a level, base price 60) and
// "Sharper goals" (Attack, 1 a level, base price 100).
std::vector<UpgradeDetail> PlaySceneUpgrades();

// Builds everything above under `canvas` (the play scene's root canvas) and a debug canvas of
// its own drawn over every other, and puts the upgrade buttons in screens.upgradeButtons. Call
// inside the scene build, after BuildScreens.
SettingsObjects BuildSettings(Scene& scene, Transform& canvas, const ScreenObjects& screens);

}  // namespace cl
