// SPDX-License-Identifier: MIT
// LevelPanelText: the level panel as one label, "LEVEL " and the level number counted from 1.
#pragma once

#include <string>

#include "platform/Ref.hpp"
#include "screens/LevelPanel.hpp"

namespace cl {

class Text;

// "LEVEL " and the level number plus one, in the player's language.
std::string LevelCaption(int _levelID);

class LevelPanelText : public LevelPanel {
  public:
    Ref<Text> levelText;

    // The label reads "LEVEL " and the level number plus one (level 0 is "LEVEL 1").
    void SetPanel(int _levelID) override;
};

}  // namespace cl
