// SPDX-License-Identifier: MIT
// The play scene: the managers in the order the game needs them, the board with its templates,
// the goal row, the labels, the rules board and the tutorial hand. Scene 0 of the game.
#pragma once

namespace cl {

class Scene;

// Builds every object of the play scene into an empty scene (a scene-list builder).
void BuildPlayScene(Scene& scene);

}  // namespace cl
