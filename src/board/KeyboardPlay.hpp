// SPDX-License-Identifier: MIT
// KeyboardPlay: the board played from the keyboard. The arrow keys move a visible focus between
// the picker cells and the board; Enter or Space picks the focused picker block up and drops it
// on the focused cell; Escape puts a carried block back (and otherwise leaves the key to the
// settings). The carried block goes through the drag's own press, drag and release, so the
// preview and every rule of a drag apply. A pointer press hides the focus again.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class GameObject;
class GridItem;

class KeyboardPlay : public Component, public KeyHandler {
  public:
    Ref<GameObject> focusMarker;  // a world picture drawn over the focused cell

    void OnKeyDown(Key key) override;

    // The focused cell (row, column), and whether a block is being carried by the keys.
    glm::ivec2 focus() const { return focus_; }
    bool carrying() const { return carried_.Get() != nullptr; }

  protected:
    void Update() override;  // the carried block follows the focus, as it follows a pointer

  private:
    void Move(glm::ivec2 step);
    void PickUpOrDrop();
    void Cancel();
    bool FocusFirstPicker();
    glm::vec2 FocusScreenPoint() const;
    void PlaceMarker();
    void Deliver(void (PointerHandler::*hook)(const PointerEvent&), glm::vec2 at);

    glm::ivec2 focus_{-1, -1};
    Ref<Block> carried_;
    glm::vec2 pressedAt_{0.0f};
    long pointerInputs_ = -1;  // inputs seen, to notice a pointer press
};

}  // namespace cl
