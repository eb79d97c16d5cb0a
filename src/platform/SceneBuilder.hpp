// SPDX-License-Identifier: MIT
// SceneBuilder: what builds the objects of one scene into an empty Scene; the game's scene list
// is one per scene. Apart from Engine.hpp so that naming the list does not pull the engine in.
#pragma once

#include <functional>

namespace cl {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace cl
