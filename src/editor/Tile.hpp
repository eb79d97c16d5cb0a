// SPDX-License-Identifier: MIT
// Tile: one cell of the editor's grid, showing its kind as a picture with the kind's number as a
// label. A press paints it with the editor's chosen kind, and so does a held pointer passing over.
#pragma once

#include "editor/TileManager.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"

namespace cl {

class SpriteRenderer;
class Text;

class Tile : public Component, public PointerHandler {
  public:
    // Codes 5 to 9 of a design text stay as read (they build the same cell as 1).
    TileManager::TileType type = TileManager::TileType::CLEAR;
    // The number label. It lives on the editor's label canvas, not under the tile, and the tile
    // keeps it over itself, shows and hides it with itself and removes it when it goes.
    Ref<Text> tileText;
    Ref<SpriteRenderer> spriteRenderer;
    // Inside the editor's selected rectangle: drawn tinted.
    bool selected = false;

    // Sets the kind and refreshes the looks.
    void SetType(TileManager::TileType t);
    // The label shows the kind's number, the picture the editor's picture of that kind (codes 5
    // to 9 show the block's).
    void TileUpdate();

    // Where the label stands relative to the tile's middle, in tile widths: its upper-left corner.
    static constexpr float kLabelOffset = 0.31f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;

  protected:
    void OnEnable() override;
    // Keeps the label over the tile, whatever moved it or the camera this frame.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PlaceLabel() const;
    void ShowLabel(bool shown) const;

    glm::vec2 lastDrag_{0.0f};
};

}  // namespace cl
