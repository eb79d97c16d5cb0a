// SPDX-License-Identifier: MIT
// The level editor scene: the catalogue holder, the camera, the tile grid with its template and
// pictures, the size inputs and the two choice lists, and the editor that ties them together.
// Scene 1 of the game; the window's controls drive it.
#pragma once

#include <array>
#include <string>

#include "platform/Scene.hpp"

namespace cl {

// The names of the five tile pictures, by TileType value (closed, block, picker, brick, bomb).
extern const std::array<std::string, 5> kEditorTilePictures;

// Where the editor stands in the game's scene list.
inline constexpr int kEditorSceneIndex = 1;

// The camera's size until a grid of width 6 or more sets it: a 5-wide grid with some room.
inline constexpr float kEditorCameraSize = 6.0f;

// Builds every object of the editor scene into an empty scene (a scene-list builder).
void BuildEditorScene(Scene& scene);

// A tile: Tile, its picture and touch area, and its number label on labelCanvas.
GameObject& MakeEditorTile(Scene& scene, Transform* labelCanvas);

}  // namespace cl
