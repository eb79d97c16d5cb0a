// SPDX-License-Identifier: MIT
// KeyboardButtons: a screen's buttons from the keyboard, as play is. The arrow keys and Tab move a
// visible focus among the listed buttons that show and take a press; Enter or Space presses the
// focused one (the first one shown when none is focused yet). A button that is only pressed once
// (a gift to open) leaves the round after its press, so the focus moves on. The focus shows as a
// glow: a picture drawn under the buttons, given the focused one's shape, a little larger. A
// button covered by
// something drawn over it (the settings panel) is not pressed. A pointer press hides the focus
// until the next key.
#pragma once

#include <vector>

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Button;
class RectTransform;

class KeyboardButtons : public Component, public KeyHandler {
  public:
    struct Entry {
        Ref<Button> button;
        bool once = false;  // leaves the round once pressed
    };
    std::vector<Entry> buttons;  // in focus order
    // A picture under the buttons, with the same parent, laid round the focused one.
    Ref<RectTransform> focusFrame;

    void OnKeyDown(Key key) override;

    // The focused button, or nullptr while no focus shows.
    Button* focused() const;

  protected:
    void OnEnable() override;  // a screen shown again starts without a focus, the round whole
    void Update() override;    // the frame follows the focused button's place and pop-in

  private:
    bool Reachable(int index) const;
    // The next reachable entry after from (step +1 or -1, wrapping), or -1 when none is.
    int Next(int from, int step) const;
    void ShowFrame();

    int focus_ = -1;
    std::vector<bool> used_;
    long pointerPresses_ = -1;  // presses seen, to notice a pointer press
};

}  // namespace cl
