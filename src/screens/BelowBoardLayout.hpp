// SPDX-License-Identifier: MIT
// BelowBoardLayout: keeps the screens' bottom stack (the level panel, the reward caption and, on
// the start overlay, the upgrade buttons) in the band under the board's measured screen area, so
// none of it covers the picker row. Where a tall board leaves the band short, the stack shrinks
// toward the bottom edge; where even that would leave the upgrade buttons too small to read, they
// move up to the top of the board instead (the start overlay dims the board; play has not begun)
// and the rest of the stack shrinks into the band alone. On a screen narrower than the scene was
// made for (a tall phone) each part also shrinks until it fits between the side edges. It
// measures once the board is built, and again when the screen changes size.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class RectTransform;

class BelowBoardLayout : public Component {
  public:
    // Elements anchored to the bottom edge of full-screen panels, as the scene places them; the
    // upgrade room sits above the rest.
    std::vector<Ref<RectTransform>> stack;
    Ref<RectTransform> upgradeRoom;
    float gap = 16.0f;           // reference units kept clear of the board
    float readableScale = 0.7f;  // the upgrade buttons shrink no further than this
    float minimumScale = 0.35f;  // nor does the rest of the stack
    float sideMargin = 12.0f;    // reference units kept clear of the screen's side edges

    // Measures the board and places everything; the scene's own places and scales are the
    // largest it ever gets.
    void Layout();
    // The factor the stack is drawn at now (1: as the scene placed it).
    float stackScale() const { return scale_; }
    // The upgrade buttons stand over the top of the board, not in the band under it.
    bool roomOverBoard() const { return roomOverBoard_; }

  protected:
    void Start() override;   // after the board is built and the bottom menu scaled
    void Update() override;  // a new screen size lays everything out again

  private:
    struct Natural {
        Ref<RectTransform> rect;
        glm::vec2 position{0.0f};
        glm::vec3 scale{1.0f};
        float Top() const;  // the top edge, in reference units above the bottom edge
        // The largest factor at which the part fits a screen halfWidth wide each side of its
        // centre line (1 when it fits as it is).
        float WidthFactor(float halfWidth) const;
        void Place(float factor, float y) const;
    };
    std::vector<Natural> natural_;
    Natural room_;
    glm::ivec2 laidOutFor_{0};
    float scale_ = 1.0f;
    bool roomOverBoard_ = false;
};

}  // namespace cl
