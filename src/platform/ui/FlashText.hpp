// SPDX-License-Identifier: MIT
// FlashText: a short message that shows for a few seconds and goes by itself, the answer to a tap
// that did nothing ("Not enough coins") or news the player should see once.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {

class GameObject;
class Text;

class FlashText : public Component {
  public:
    Ref<Text> label;       // the message
    Ref<GameObject> body;  // shown while a message shows (the label and its backing)
    float seconds = 2.0f;  // how long a message stays

    // Shows the text for `seconds` (or for holdSeconds when given), replacing any message still
    // showing; the newest message decides when the body goes.
    void Show(std::string text, float holdSeconds = 0.0f);
    bool showing() const;
    std::string shownText() const;

  private:
    Routine HideLater(int shown, float holdSeconds);
    int shown_ = 0;  // so an older message's end never hides a newer one
};

}  // namespace cl
