// SPDX-License-Identifier: MIT
// LevelPanel: the level progress panel of the play screen, the base of its three designs (a row of
// level boxes, a two-box progress bar, a plain "LEVEL n" text). The screen manager fills the one
// the scene shows with the player's level number.
#pragma once

#include "platform/Component.hpp"

namespace cl {

class LevelPanel : public Component {
  public:
    int levelID = 0;        // the level number the panel shows, from 0
    float progress = 0.0f;  // kept for the scene set-up; nothing reads it

    // Fills the panel for a level number (from 0). Called once per scene load, at creation.
    virtual void SetPanel(int _levelID) = 0;
    // Stores the number without touching the panel's looks.
    void SetLevelID(int _levelID) { levelID = _levelID; }
};

}  // namespace cl
