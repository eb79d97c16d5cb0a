// SPDX-License-Identifier: MIT
// LevelBox: one numbered box of a level panel, coloured by its kind (an ordinary level, a played
// one, the current one, a reward level), with a reward picture and a highlight for the current
// level.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class GameObject;
class Text;

enum class LevelBoxType : std::int32_t { Default = 0, Completed = 1, Active = 2, Reward = 3 };

class LevelBox : public Component {
  public:
    LevelBoxType type = LevelBoxType::Default;  // the scene sets the starting kind
    Ref<GameObject> rewardImage;                // shown when the box becomes Reward
    Ref<GameObject> activeEffect;               // shown when the box becomes Active
    // One colour per kind, indexed by the LevelBoxType value (Default, Completed, Active, Reward).
    std::vector<glm::vec4> colors;
    Ref<Text> levelText;  // the box's number

    // Takes a kind: the box's own image takes its colour, and Reward shows the reward picture,
    // Active the highlight. Nothing is ever hidden here: a box is set up once per scene load.
    void SetType(LevelBoxType _type);
    // The label becomes the number in plain decimal, as given (no offset).
    void SetLevelText(int _levelID);

  protected:
    // The scene's starting kind takes effect before the first frame.
    void Start() override { SetType(type); }
};

}  // namespace cl
