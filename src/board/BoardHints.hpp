// SPDX-License-Identifier: MIT
// BoardHints: the tutorial hand's help during play. After 6 s of game time without input on a
// settled board it shows a good move (the move search's choice: it draws no random number, so
// the game's draws are unchanged); the first time a bomb stands on the board it shows a drop onto
// the bomb, once per player ("BombHintShown"). Either goes at the next press or key. Not on a
// level whose tutorial script moves the hand already.
#pragma once

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class GameObject;

class BoardHints : public Component {
  public:
    static constexpr float kIdleSeconds = 6.0f;
    static constexpr const char* kBombHintKey = "BombHintShown";

    Ref<GameObject> hand;  // the tutorial hand (a screen picture)

    enum class Showing { Nothing, Move, Bomb };
    Showing showing() const { return showing_; }

  protected:
    void Update() override;

  private:
    bool Show(const GameObject& from, const GameObject& to, Showing what);
    void Hide();

    float idle_ = 0.0f;
    long inputsSeen_ = -1;
    Showing showing_ = Showing::Nothing;
};

}  // namespace cl
