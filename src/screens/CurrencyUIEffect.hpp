// SPDX-License-Identifier: MIT
// CurrencyUIEffect: a coin picture that flies from where it was made towards the currency counter
// in one second, fading out on the way, and then removes its object.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.hpp"

namespace cl {

// Where the flight ends, as an anchored position for a screen of the given size in pixels:
// (W div 2 - 128, H div 2 - 164) in integers (1080 x 1920 and 1081 x 1921 both give (412, 796)).
glm::vec2 CurrencyEffectTarget(int screenWidth, int screenHeight);

class CurrencyUIEffect : public Component {
  public:
    // Starts the flight and the fade. Runs when the object becomes active; the flight starts from
    // wherever the object stands when the tweens first advance, so the maker may still place it.
    void SlideToCurrencyTextAnim();

  protected:
    void OnEnable() override { SlideToCurrencyTextAnim(); }
};

}  // namespace cl
