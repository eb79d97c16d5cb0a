// SPDX-License-Identifier: MIT
// GamePanelType and GamePanelPair: which level panel design a play scene shows, and the scene's
// list entry tying a design to its panel object.
#pragma once

#include <cstdint>

#include "platform/Ref.hpp"

namespace cl {

class LevelPanel;

enum class GamePanelType : std::int32_t { Default = 0, ProgressBar = 1, Boxes = 2 };

struct GamePanelPair {
    GamePanelType type = GamePanelType::Default;
    Ref<LevelPanel> levelPanel;
};

}  // namespace cl
