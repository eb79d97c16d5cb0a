// SPDX-License-Identifier: MIT
// ColorPicker: the one shared colour of the screens, the orange the win screen paints its next
// button with when it turns into the bonus screen's claim button.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class ColorPicker : public Component {
  public:
    static inline thread_local Ref<ColorPicker> instance;
    static constexpr glm::vec4 kDefaultButtonOrange{1.0f, 0.58f, 0.12f, 1.0f};

    // RGBA, 0 to 1; a scene setting.
    glm::vec4 buttonOrange = kDefaultButtonOrange;

    // buttonOrange of the scene's holder, or the default orange when the scene has none. The
    // value is a copy.
    static glm::vec4 ButtonOrange();

  protected:
    void Awake() override;  // singleton rule
};

}  // namespace cl
