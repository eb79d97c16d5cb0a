// SPDX-License-Identifier: MIT
#include "editor/Dropdown.hpp"

#include <algorithm>

namespace cl {

bool Dropdown::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return false;
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed) {
        // A listener may refill the options; it must not pull the list out from under the loop.
        const auto listeners = listeners_;
        for (const auto& listener : listeners)
            listener(index);
    }
    return true;
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (options.empty()) {
        value_ = 0;
        caption_.clear();
        return;
    }
    value_ = std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
    caption_ = options[static_cast<std::size_t>(value_)];
}

}  // namespace cl
