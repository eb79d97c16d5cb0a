// SPDX-License-Identifier: MIT
#include "flow/ColorPicker.hpp"

#include "platform/Singleton.hpp"

namespace cl {

// Registers the scene's colour holder, so that a static lookup can read its setting without a
// reference.
void ColorPicker::Awake() {
    ClaimSingleton(instance, *this);
}

glm::vec4 ColorPicker::ButtonOrange() {
    if (const ColorPicker* picker = instance.Get()) return picker->buttonOrange;
    return kDefaultButtonOrange;
}

}  // namespace cl
