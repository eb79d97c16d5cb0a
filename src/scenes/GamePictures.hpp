// SPDX-License-Identifier: MIT
// GamePictures: the play scene's own pictures (cell faces, the picker pad, the drag highlight and
// bomb mark, the tutorial hand, the goal icons, the coin and the gift, the panels of the goal row
// and the leaderboard, the flags), drawn from shapes and registered by name in the PictureBook,
// which needs neither SDL nor GL.
#pragma once

#include <string>
#include <vector>

namespace cl {

// Registers every game picture, replacing any built-in one of the same name. Call before the
// first frame is drawn; later calls, from any thread, do nothing (but wait for the first to
// finish), so the renderer's atlas is not redrawn on every scene load.
void RegisterGamePictures();

// The names RegisterGamePictures registers, for tests and tools.
std::vector<std::string> GamePictureNames();

}  // namespace cl
