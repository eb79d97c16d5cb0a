// SPDX-License-Identifier: MIT
// The system clipboard, as SDL offers it to a game with a window: the level editor puts a saved
// design text there and pastes one from it.
#pragma once

#include <optional>
#include <string>

namespace cl {

// Puts text on the system clipboard. Needs SDL's video system (an open window); returns false
// when the clipboard cannot take it.
bool SetSystemClipboardText(const std::string& text);
// The clipboard's text; none when it holds none or there is no window.
std::optional<std::string> SystemClipboardText();

}  // namespace cl
