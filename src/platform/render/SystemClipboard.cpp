// SPDX-License-Identifier: MIT
#include "platform/render/SystemClipboard.hpp"

#include <SDL.h>

namespace cl {

bool SetSystemClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace cl
