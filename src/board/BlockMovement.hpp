// SPDX-License-Identifier: MIT
// BlockMovement: the drag of a block. A block in a picker cell can be picked up, carried over
// the board with a preview of the group it would make, and dropped onto a board block (a move);
// any other block shakes when pressed.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class GridItem;

class BlockMovement : public Component, public PointerHandler {
  public:
    // Seconds a refusal shake lasts.
    static constexpr float kShakeSeconds = 0.35f;

    Ref<Block> block;                      // the block on the same object
    bool shaking = false;                  // a shake is running
    glm::vec3 startPos{0.0f};              // where the block stood at the press
    Ref<Block> lastNearest;                // the target of the last target search
    float dragCheckTimer = 0.1f;           // seconds until the next target search
    RecycledVector<Ref<GridItem>> marked;  // the highlighted preview group

    // The refusal shake with a light haptic; nothing while a shake is running. `shaking` ends
    // on the shake's own clock, so a shake cut short by a kill or a complete still ends it.
    void Shake();

    // True when a press now would pick the block up: it stands in a picker cell and a move may be
    // made. Any other press only shakes it.
    bool TakesPress() const { return CanUse() && InPickerCell(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool CanUse() const;
    bool InPickerCell() const;
    // The nearest other live block strictly closer than reach, by 3-D distance (the first found
    // wins a tie); with onlyTargets, only blocks a drop may swap with. distance gets its distance.
    Block* FindNearest(float reach, bool onlyTargets, float* distance = nullptr) const;
    void Highlight(Block& target);
    void RemoveHighlight(Block& target, float seconds);
    void ClearMarked(float seconds);
    void ReturnToStart();

    double shakeEndsAt_ = 0.0;
};

}  // namespace cl
