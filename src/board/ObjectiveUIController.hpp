// SPDX-License-Identifier: MIT
// ObjectiveUIController: a goal tile of the goal row: shows how many blocks the goal still
// misses, pulses when one is counted, and shows a check mark once the goal is met.
#pragma once

#include <vector>

#include "board/BlockTypeSprites.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Image;
class Quest;
class Text;

class ObjectiveUIController : public Component {
  public:
    Quest* quest = nullptr;  // owned by GridManager's quests, which outlive the tile's use
    Ref<Text> text;          // the number still missing
    std::vector<BlockTypeSprites> sprites;
    Ref<Image> image;  // the goal kind's icon
    Ref<GameObject> checkMark;
    bool inAnim = false;  // a pulse is running

    // Binds the tile to its goal and picks the icon of the goal's kind (the template's icon
    // stays when there is none).
    void Init(Quest* _quest);
    // The pulse of a counted block: the objective sound (unless playing), and a 0.2 s swell
    // unless one is running.
    void ScaleAnim();

  protected:
    void Update() override;  // refreshes the count or the check mark
};

}  // namespace cl
