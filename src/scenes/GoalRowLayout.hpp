// SPDX-License-Identifier: MIT
// GoalRowLayout: fits the heads-up row to the level's goals. The goal tiles stand in fixed slots
// of the goal row from its left; this sizes the card behind them to the tiles there are and
// centres the card and the moves badge as one group, so one goal looks as deliberate as five.
#pragma once

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class RectTransform;

class GoalRowLayout : public Component {
  public:
    Ref<RectTransform> goals;   // the goal row the tiles are made under (its image-less holder)
    Ref<RectTransform> card;    // the card drawn behind the tiles
    Ref<RectTransform> badge;   // the moves badge, right of the card
    float scale = 1.0f;         // the goal row's scale
    float slotSpacing = 80.0f;  // the distance of two tiles in the goal row's units
    float firstSlotX = -160.0f;
    float margin = 22.0f;  // card beyond the outer tiles' centres, in the goal row's units
    float gap = 16.0f;     // between card and badge, in reference units
    float y = 0.0f;        // the row's anchored height

    // Lays the row out for the tiles under `goals` now. Runs every frame; cheap and idempotent.
    void Arrange();

  protected:
    void Update() override { Arrange(); }
};

}  // namespace cl
