// SPDX-License-Identifier: MIT
#include "editor/Tile.hpp"

#include <string>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// Keeps a tile's picture and number label in step with its kind and hands pointer presses and
// drags to the TileManager singleton. SetType stores a kind and calls TileUpdate, which redraws
// from the fields, so code that writes type or selected directly must call TileUpdate itself. The
// label hangs under another parent, so the enable, disable, destroy and update hooks carry the
// tile's state over to it by hand.
const glm::vec4 kSelectedTint{0.55f, 0.8f, 1.0f, 1.0f};

}  // namespace

void Tile::SetType(TileManager::TileType t) {
    type = t;
    TileUpdate();
}

void Tile::TileUpdate() {
    const int code = static_cast<int>(type);
    if (Text* label = tileText.Get()) label->text = std::to_string(code);
    SpriteRenderer* picture = spriteRenderer.Get();
    const TileManager* editor = TileManager::instance.Get();
    // The label text is set before this check, so a tile without a picture or an editor still
    // shows its number.
    if (!picture || !editor) return;
    // Codes past the editor's kinds (5 to 9) build a block cell, so they look like one.
    const int look = code >= 0 && code < TileManager::kTileTypeCount
                         ? code
                         : static_cast<int>(TileManager::TileType::OBJECT);
    picture->sprite = editor->sprites[static_cast<std::size_t>(look)];
    picture->color = selected ? kSelectedTint : glm::vec4(1.0f);
}

void Tile::OnPointerDown(const PointerEvent& event) {
    lastDrag_ = event.position;
    if (TileManager* editor = TileManager::instance.Get()) editor->PressTile(*this);
}

void Tile::OnPointerDrag(const PointerEvent& event) {
    // The drag goes to the pressed tile only; the editor finds the tiles the pointer crossed.
    if (TileManager* editor = TileManager::instance.Get())
        editor->DragFromTile(lastDrag_, event.position);
    // The next drag starts where this one ended, so the segments of a stroke join without gaps.
    lastDrag_ = event.position;
}

void Tile::OnEnable() {
    ShowLabel(true);
    PlaceLabel();
}

void Tile::Update() {
    PlaceLabel();
}

void Tile::OnDisable() {
    ShowLabel(false);
}

void Tile::OnDestroy() {
    if (Text* label = tileText.Get()) scene().Destroy(label->gameObject());
}

void Tile::ShowLabel(bool shown) const {
    if (Text* label = tileText.Get()) label->gameObject().SetActive(shown);
}

void Tile::PlaceLabel() const {
    Text* label = tileText.Get();
    const Camera* camera = Camera::main(scene());
    if (!label || !camera) return;
    const Transform& self = transform();
    const float side = self.lossyScale().x;
    const glm::vec3 corner =
        self.position() + glm::vec3(-kLabelOffset * side, kLabelOffset * side, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(corner);
    const glm::vec3 edge = camera->WorldToScreenPoint(corner + glm::vec3(side, 0.0f, 0.0f));
    // Two points one tile side apart are projected, so their distance in x is the tile's width in
    // pixels at the current zoom.
    const float tilePixels = edge.x - screen.x;

    auto* rect = label->gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = nullptr;
    for (Transform* t = label->transform().parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    if (!rect || !canvas) return;
    const float scale = canvas->scaleFactor();
    // Sizes on the canvas are multiplied by its scale, so the pixel width is divided by it first:
    // 120 pixels at scale 2 give 60, hence a font size of 15.
    const float reference = tilePixels / (scale > 0.0f ? scale : 1.0f);
    rect->SetSizeDelta(glm::vec2(reference * 0.34f));
    label->fontSize = reference * 0.25f;
    label->transform().SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
}

}  // namespace cl
