// SPDX-License-Identifier: MIT
#include "screens/BelowBoardLayout.hpp"

#include <algorithm>
#include <cmath>

#include "board/BoardBounds.hpp"
#include "board/GridManager.hpp"
#include "platform/Camera.hpp"
#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {
float BelowBoardLayout::Natural::Top() const {
    const RectTransform* r = rect.Get();
    if (!r) return 0.0f;
    return position.y + r->sizeDelta().y * scale.y * (1.0f - r->pivot().y);
}

float BelowBoardLayout::Natural::WidthFactor(float halfWidth) const {
    const RectTransform* r = rect.Get();
    if (!r) return 1.0f;
    // The part shrinks about its own position, which stays where the scene put it.
    const float width = r->sizeDelta().x * scale.x;
    const float reach = width * std::max(r->pivot().x, 1.0f - r->pivot().x);
    const float room = halfWidth - std::abs(position.x);
    if (reach <= 0.0f || reach <= room) return 1.0f;
    return std::max(room, 0.0f) / reach;
}

void BelowBoardLayout::Natural::Place(float factor, float y) const {
    RectTransform* r = rect.Get();
    if (!r) return;
    r->SetAnchoredPosition(glm::vec2(position.x, y));
    r->transform().localScale = scale * glm::vec3(factor, factor, 1.0f);
}

void BelowBoardLayout::Start() {
    Layout();
}

void BelowBoardLayout::Update() {
    const Display& display = this->display();
    if (glm::ivec2(display.screenWidth(), display.screenHeight()) != laidOutFor_) Layout();
}

void BelowBoardLayout::Layout() {
    const Display& display = this->display();
    laidOutFor_ = glm::ivec2(display.screenWidth(), display.screenHeight());
    // The scene's places, taken once (after the screen manager scaled the bottom menu).
    if (natural_.empty()) {
        for (const Ref<RectTransform>& ref : stack)
            if (const RectTransform* r = ref.Get())
                natural_.push_back({ref, r->anchoredPosition(), r->transform().localScale});
        if (const RectTransform* r = upgradeRoom.Get())
            room_ = {upgradeRoom, r->anchoredPosition(), r->transform().localScale};
    }

    float stackTop = 0.0f;
    const Canvas* canvas = nullptr;
    for (const Natural& n : natural_) {
        stackTop = std::max(stackTop, n.Top());
        if (!canvas) canvas = CanvasOf(n.rect->transform());
    }
    const float top = std::max(stackTop, room_.Top());

    // The band under the board, and the board's top, in reference units.
    std::optional<Rect> board;
    const GridManager* grid = GridManager::instance.Get();
    const Camera* camera = Camera::main(scene());
    if (grid && camera && canvas) board = BoardScreenBounds(*grid, *camera);
    const float unit = canvas ? canvas->scaleFactor() : 1.0f;
    const float band = board ? board->min.y / unit - gap : top;

    scale_ = 1.0f;
    roomOverBoard_ = false;
    float roomScale = 1.0f;
    if (band < top && top > 0.0f) {
        if (band / top >= readableScale || !room_.rect) {
            scale_ = std::max(band / top, room_.rect ? readableScale : minimumScale);
            roomScale = scale_;
        } else {
            // The buttons keep their size at the top of the board; the rest fits the band.
            roomOverBoard_ = true;
            scale_ = stackTop > 0.0f ? std::clamp(band / stackTop, minimumScale, 1.0f) : 1.0f;
        }
    }
    // A narrow screen shrinks each part to its side edges too; the band's factor still sets the
    // heights, so the stack keeps its order and spacing.
    const float halfWidth = canvas ? canvas->rect().size.x * 0.5f - sideMargin : 0.0f;
    const auto fitted = [&](const Natural& n, float factor) {
        return canvas ? std::min(factor, n.WidthFactor(halfWidth)) : factor;
    };
    // Shrinking about the bottom edge keeps the stack's order and spacing.
    for (const Natural& n : natural_)
        n.Place(fitted(n, scale_), n.position.y * scale_);
    if (!room_.rect) return;
    if (!roomOverBoard_) {
        room_.Place(fitted(room_, roomScale), room_.position.y * roomScale);
        return;
    }
    // Hung from the board's top edge; its pivot is where its anchored position points.
    const RectTransform& r = *room_.rect;
    const float height = r.sizeDelta().y * room_.scale.y;
    const float boardTop = board->max().y / unit;
    room_.Place(fitted(room_, 1.0f), boardTop - gap - height * (1.0f - r.pivot().y));
}

}  // namespace cl
