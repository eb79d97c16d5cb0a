// SPDX-License-Identifier: MIT
// DesktopIdentity: how desktops know the game: its icon (the "any block" goal picture, four
// cubes of four colours, drawn by the game's own picture code) and the window class that matches
// its desktop entry, for the window and for the icon files that are installed.
#pragma once

#include "platform/render/PictureBook.hpp"
#include "platform/render/Window.hpp"

namespace cl {

// The icon's recipe, 128 pixels square.
PictureRecipe AppIconPicture();

// Gives a window to be opened the game's icon and window class.
void ApplyDesktopIdentity(WindowSettings& settings);

}  // namespace cl
