// SPDX-License-Identifier: MIT
// SceneFadeIn: a cover of the background's colour over the whole screen that fades away as a
// reloaded scene (the next level, a retry) comes in, so the cut from the last screen is not
// instant. It takes no presses, and the game's first scene comes in without it.
#pragma once

#include "platform/Component.hpp"

namespace cl {

class SceneFadeIn : public Component {
  public:
    static constexpr float kSeconds = 0.3f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float shown_ = 0.0f;
};

}  // namespace cl
