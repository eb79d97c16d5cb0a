// SPDX-License-Identifier: MIT
// Counter: an integer label that counts to a new value over a short time (a rank, a place in the
// list), showing whole numbers rounded down on the way.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Text;

class Counter : public Component {
  public:
    // What the label shows, with every "{0}" replaced by the shown value in plain decimal.
    std::string format = "{0}";
    Ref<Text> label;

    // Seconds of the next counts.
    void SetDuration(float duration) { _duration = duration; }
    // The target value: the last one set, whether or not the count has reached it.
    int GetCount() const { return _value; }
    // The value the label shows now.
    int animatedValue() const { return _animatedValue; }
    // Shows value at once, stopping any count in progress.
    void SetCountQuiet(int value);
    // Counts from the shown value to value over the duration; the label shows the largest whole
    // number not above the running value each frame, and exactly value at the end.
    void SetCount(int value);
    // Writes the shown value into the label through the format.
    void UpdateLabel();

  private:
    int _value = 0;
    int _animatedValue = 0;
    float _duration = 1.0f;
};

}  // namespace cl
