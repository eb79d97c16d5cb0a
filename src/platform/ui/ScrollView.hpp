// SPDX-License-Identifier: MIT
// ScrollView: a viewport onto a larger content rectangle, scrolled by normalised positions: 0 shows
// the content's left or bottom edge, 1 its right or top edge. Setting a position moves the content
// at once. Switching the component off (SetEnabled) stops the player's scrolling, not code's.
#pragma once

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class RectTransform;

class ScrollView : public Component {
  public:
    // What scrolls, and the window it is seen through (this object's own rectangle when unset).
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;

    // 0 is the content's left edge at the viewport's left, 1 its right edge at the right. Values
    // are clamped to 0..1; a value that is not a number is ignored.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    // 0 is the content's bottom at the viewport's bottom, 1 its top at the top.
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    void AddLook(LookHash& look) const override;

  private:
    RectTransform* viewportRect() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);

    // The last positions set: what reads give while there is no content, or nothing to scroll.
    float normalized_[2] = {0.0f, 1.0f};
};

}  // namespace cl
