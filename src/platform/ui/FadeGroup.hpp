// SPDX-License-Identifier: MIT
// FadeGroup: a see-through factor for a screen element and everything under it, and whether that
// subtree still takes presses, so a screen can fade away without catching the taps that follow.
#pragma once

#include "platform/Component.hpp"
#include "platform/LookHash.hpp"

namespace cl {

class FadeGroup : public Component {
  public:
    float alpha = 1.0f;        // multiplies the alpha of every picture and label below
    bool interactable = true;  // false: no element below takes a press

    void AddLook(LookHash& look) const override {
        look.Add(alpha);
        look.Add(interactable);
    }
};

}  // namespace cl
