// SPDX-License-Identifier: MIT
// StartOverlay: the screen that opens every attempt over the board ("TAP TO PLAY", the level
// panel, the upgrade buttons). A press anywhere outside its buttons hides it and begins play; a
// press on a picker block goes on to pick the block up, so the same gesture drags it. Until then
// it stops every other press from reaching the board. Once tapped it fades out over 0.2 s while
// play has already begun: presses pass through it from the tap on.
#pragma once

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

class StartOverlay : public Component,
                     public PointerHandler,
                     public PressTarget,
                     public KeyHandler {
  public:
    // Tells the level rules that play begins and fades the overlay out. Does nothing once begun.
    void BeginPlay();
    // Play has begun and the overlay is on its way out (or gone).
    bool leaving() const { return leaving_; }

    static constexpr float kFadeSeconds = 0.2f;

    bool takesPress() const override { return !leaving_; }
    void OnPointerDown(const PointerEvent& event) override;
    // Enter or Space is the keyboard's tap.
    void OnKeyDown(Key key) override;

  protected:
    // Fades the overlay once play began; a level that ends before the first tap (a level with
    // no goals), or play begun without one (a level in progress brought back), takes it away at
    // once.
    void Update() override;

  private:
    bool leaving_ = false;
    float fadeLeft_ = 0.0f;
};

}  // namespace cl
