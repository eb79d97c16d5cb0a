// SPDX-License-Identifier: MIT
// StartOverlay: the screen that opens every attempt over the board ("TAP TO PLAY", the level
// panel, the upgrade buttons). A press anywhere outside its buttons hides it and begins play; a
// press on a picker block goes on to pick the block up, so the same gesture drags it. Until then
// it stops every other press from reaching the board.
#pragma once

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

class StartOverlay : public Component, public PointerHandler, public PressTarget, public KeyHandler {
  public:
    // Hides the overlay and tells the level rules that play begins. Does nothing once hidden.
    void BeginPlay();

    bool takesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    // Enter or Space is the keyboard's tap.
    void OnKeyDown(Key key) override;

  protected:
    // A level that ends before the first tap (a level with no goals) takes the overlay away.
    void Update() override;
};

}  // namespace cl
