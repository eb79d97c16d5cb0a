// SPDX-License-Identifier: MIT
// The window's side of the game's Display: the screen size the game sees is the window's portrait
// viewport, and resolution requests are answered the desktop way (the window stays as the player
// sized it; full screen only when the player asked for it) or, on Android, by rendering the game
// at the requested resolution.
#pragma once

namespace cl {

class Display;
class ViewportLayout;
class Window;

// Installs the resolution hook and sets the screen size; the window must outlive the hook (call
// UnbindDisplay before closing it). fullscreenAllowed: the player asked for full screen.
void BindDisplay(Display& display, Window& window, bool fullscreenAllowed);
void UnbindDisplay(Display& display);
// Reports the window's current viewport to the display; call after the window changed size.
void SyncScreenSize(Display& display, const Window& window);
// The same for a layout known before its window is open.
void SyncScreenSize(Display& display, const ViewportLayout& layout);

}  // namespace cl
