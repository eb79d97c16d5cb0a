// SPDX-License-Identifier: MIT
// StarRating: the stars of the win screen's score block, lit by how well the level went, so
// three stars mean something: the share of the moves still left at the win.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Image;

// Stars for a win with `moveCount` of `moveLimit` moves used: 3 with at least half the moves
// left, 2 with at least a fifth left, 1 otherwise (a win is always worth one).
int StarsForMoves(int moveCount, int moveLimit);

class StarRating : public Component {
  public:
    std::vector<Ref<Image>> stars;  // left to right
    glm::vec4 litColor{1.0f};
    glm::vec4 unlitColor{1.0f};

    // The first `count` stars lit, the others dimmed.
    void Light(int count);
    int litCount() const { return lit_; }

  private:
    int lit_ = 0;
};

}  // namespace cl
