// SPDX-License-Identifier: MIT
// ObjectivePanel: the rules board over the playfield, with a short hint on the first tutorial
// levels (and, on the level that brings bombs, a second line on how to use one). Its object also carries the animation that makes it bob.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Text;

class ObjectivePanel : public Component {
  public:
    Ref<Text> text;
    Ref<Text> secondLine;  // optional: a smaller line under the hint, shown where one applies

    // The hint text for a level number, or nullptr for a level that shows none.
    static const char* HintFor(int levelNumber);
    // The line under the hint (level 3: how to use a bomb), or nullptr.
    static const char* SecondLineFor(int levelNumber);

  protected:
    void Start() override;  // picks the hint by the player's level number
};

}  // namespace cl
