// SPDX-License-Identifier: MIT
// BonusPanel: the bonus screen of a win. Its own animation sweeps a multiplier over time; the
// label shows the collected amount times the multiplier, and the claim press freezes it, credits
// the extra and starts the next level three seconds later.
#pragma once

#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {

class Button;
class Text;

// multiplier x amount as a 32-bit integer, held at the ends of the range instead of wrapping.
int BonusProduct(std::int64_t multiplier, std::int64_t amount);

class BonusPanel : public Component {
  public:
    Ref<Text> currencyText;  // the multiplied amount
    // Written only by the panel's animation player (an Animator on this object).
    int multiplier = 1;
    int currencyCollected = 0;  // the amount to multiply
    Ref<Button> nextButton;     // handed in by the win screen

    void Init(int _currencyCollected) { currencyCollected = _currencyCollected; }
    // The claim press: paints the button white and disables it, stops the animation (the
    // multiplier keeps its value), credits (multiplier - 1) x the amount and reloads the play
    // scene 3 s later.
    void CompleteBonus();

  protected:
    void Update() override;  // the label follows the multiplier

  private:
    Routine BonusCompletion();
};

}  // namespace cl
