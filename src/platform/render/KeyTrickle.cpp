#include "platform/render/KeyTrickle.hpp"

#include <algorithm>
#include <utility>

namespace cl {

std::vector<SDL_Event> KeyTrickle::StartFrame() {
    changed_.clear();
    return std::exchange(kept_, {});
}

bool KeyTrickle::Admit(const SDL_Event& event) {
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (!key && event.type != SDL_TEXTINPUT) return true;
    const auto keep = [&] {
        kept_.push_back(event);
        return false;
    };
    if (!kept_.empty()) return keep();
    if (!key) return true;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (std::find(changed_.begin(), changed_.end(), code) != changed_.end()) return keep();
    changed_.push_back(code);
    return true;
}

}  // namespace cl
