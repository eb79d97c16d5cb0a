// SPDX-License-Identifier: MIT
#include "platform/render/KeyTrickle.hpp"

#include <algorithm>
#include <utility>

namespace cl {

namespace {

// Spreads key and text events over frames: StartFrame resets the frame's record and hands back the
// held events, which the caller must offer to Admit again before any new one.
bool IsModifier(SDL_Scancode code) {
    return code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI;
}

}  // namespace

std::vector<SDL_Event> KeyTrickle::StartFrame() {
    changed_.clear();
    keyWentDown_ = false;
    return std::exchange(kept_, {});
}

bool KeyTrickle::Admit(const SDL_Event& event) {
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (!key && event.type != SDL_TEXTINPUT) return true;
    const auto keep = [&] {
        kept_.push_back(event);
        return false;
    };
    // Once one event is held, later key and text events queue behind it, which keeps their order.
    // For Ctrl down, Z down, Z up, Ctrl up, the first two pass and the last two wait.
    if (!kept_.empty() || keyWentDown_) return keep();
    if (!key) return true;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (std::find(changed_.begin(), changed_.end(), code) != changed_.end()) return keep();
    changed_.push_back(code);
    if (event.type == SDL_KEYDOWN && !IsModifier(code)) keyWentDown_ = true;
    return true;
}

}  // namespace cl
