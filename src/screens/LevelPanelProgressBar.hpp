// SPDX-License-Identifier: MIT
// LevelPanelProgressBar: the level panel as two boxes, the current level and the next, joined by
// a bar.
#pragma once

#include "platform/Ref.hpp"
#include "screens/LevelPanel.hpp"

namespace cl {

class LevelBox;

class LevelPanelProgressBar : public LevelPanel {
  public:
    Ref<LevelBox> levelBox1;  // the current level
    Ref<LevelBox> levelBox2;  // the next level

    // The boxes read the level number and the one after; the first becomes Active, the second
    // keeps its scene kind.
    void SetPanel(int _levelID) override;
};

}  // namespace cl
