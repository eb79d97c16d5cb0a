// SPDX-License-Identifier: MIT
// The game's scene list: index 0 is the play scene (every attempt loads it), 1 the level editor.
#pragma once

#include <vector>

#include "platform/SceneBuilder.hpp"

namespace cl {

inline constexpr int kPlaySceneIndex = 0;

std::vector<SceneBuilder> GameScenes();

}  // namespace cl
