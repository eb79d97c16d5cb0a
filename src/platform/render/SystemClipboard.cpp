// SPDX-License-Identifier: MIT
#include "platform/render/SystemClipboard.hpp"

#include <SDL.h>

namespace cl {

// Passes text to and from SDL's clipboard, touching it only while the video system is up.
bool SetSystemClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SystemClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL hands over its own allocation, so copy it before freeing.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace cl
