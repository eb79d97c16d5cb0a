// SPDX-License-Identifier: MIT
// LevelPanelBoxes: the level panel as a row of numbered boxes showing the player's place in a
// group of five levels (1-5, 6-10, ...), the fifth box of each group a reward box.
#pragma once

#include <vector>

#include "platform/Ref.hpp"
#include "screens/LevelPanel.hpp"

namespace cl {

class LevelBox;
class Text;

// The number on the first box of the group that holds a level number: 1 for 0 to 5, 6 for 6 to
// 10, and so on (the groups are 1..5, 6..10, ...).
int FirstBoxNumber(int levelID);

class LevelPanelBoxes : public LevelPanel {
  public:
    Ref<Text> levelText;                    // kept for the scene set-up; nothing writes it
    std::vector<Ref<LevelBox>> levelBoxes;  // left to right

    // Numbers the boxes from the group's first number; the box of the level number is Active,
    // those before it Completed, and every fifth number Reward (after Active, so a current fifth
    // level shows the reward colour with the highlight).
    void SetPanel(int _levelID) override;
};

}  // namespace cl
