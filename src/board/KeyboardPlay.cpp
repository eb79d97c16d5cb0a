// SPDX-License-Identifier: MIT
#include "board/KeyboardPlay.hpp"

#include <algorithm>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"

namespace cl {
namespace {

// Far off the board: a carried block brought here is out of every block's reach, so its
// release sends it home without refusing (and shaking) a neighbour.
constexpr glm::vec2 kFarAway{-100000.0f, -100000.0f};

GridManager* Board() {
    GridManager* grid = GridManager::instance.Get();
    return grid && grid->boardReady() ? grid : nullptr;
}

bool Playing() {
    const GameManager* game = GameManager::instance.Get();
    return game && game->started && !game->finished;
}

}  // namespace

void KeyboardPlay::OnKeyDown(Key key) {
    if (!Board() || !Playing()) return;
    switch (key) {
        case Key::Left:
            Move({0, -1});
            break;
        case Key::Right:
            Move({0, 1});
            break;
        case Key::Up:
            Move({-1, 0});
            break;
        case Key::Down:
            Move({1, 0});
            break;
        case Key::Enter:
        case Key::Space:
            PickUpOrDrop();
            break;
        case Key::Escape:
            // Only a carried block takes Escape; otherwise the settings open as ever.
            if (carrying()) {
                Cancel();
                input().ConsumeKey();
            }
            return;
        default:
            return;
    }
    PlaceMarker();
}

void KeyboardPlay::Update() {
    // A pointer press puts the keys aside: the focus goes until the next key.
    const long inputs = input().pointerPressCount();
    if (pointerInputs_ >= 0 && inputs != pointerInputs_ && !carrying()) {
        if (GameObject* marker = focusMarker.Get()) marker->SetActive(false);
    }
    pointerInputs_ = inputs;
    if (carrying()) Deliver(&PointerHandler::OnPointerDrag, FocusScreenPoint());
}

bool KeyboardPlay::FocusFirstPicker() {
    const GridManager* grid = Board();
    if (!grid) return false;
    for (int i = 0; i < grid->gridMap.rows(); ++i)
        for (int j = 0; j < grid->gridMap.columns(); ++j)
            if (const GridItem* cell = grid->gridMap.At(i, j); cell && cell->picker) {
                focus_ = {i, j};
                return true;
            }
    return false;
}

void KeyboardPlay::Move(glm::ivec2 step) {
    const GridManager* grid = Board();
    if (!grid) return;
    // The first key only shows where the focus is.
    const GameObject* marker = focusMarker.Get();
    if (focus_.x < 0 || !grid->gridMap.At(focus_.x, focus_.y) ||
        (marker && !marker->activeSelf())) {
        if (focus_.x < 0 || !grid->gridMap.At(focus_.x, focus_.y)) FocusFirstPicker();
        return;
    }
    // The next open or picker cell that way; closed cells are passed over.
    for (glm::ivec2 at = focus_ + step; grid->gridMap.Contains(at.x, at.y); at += step) {
        const GridItem* cell = grid->gridMap.At(at.x, at.y);
        if (cell && !cell->closed) {
            focus_ = at;
            return;
        }
    }
    // Nothing straight that way (down from a board cell with no picker under it): the nearest
    // open cell of the next line that way that has one, so every key that can go on does.
    const glm::ivec2 across = step.x != 0 ? glm::ivec2(0, 1) : glm::ivec2(1, 0);
    const int reach = std::max(grid->gridMap.rows(), grid->gridMap.columns());
    for (glm::ivec2 line = focus_ + step; grid->gridMap.Contains(line.x, line.y); line += step)
        for (int d = 1; d < reach; ++d)
            for (const int side : {-1, 1}) {
                const glm::ivec2 at = line + across * (d * side);
                const GridItem* cell =
                    grid->gridMap.Contains(at.x, at.y) ? grid->gridMap.At(at.x, at.y) : nullptr;
                if (cell && !cell->closed) {
                    focus_ = at;
                    return;
                }
            }
}

void KeyboardPlay::PickUpOrDrop() {
    GridManager* grid = Board();
    if (!grid) return;
    if (focus_.x < 0 && !FocusFirstPicker()) return;
    if (carrying()) {
        // Released where the focus is: the drag's own drop rules decide.
        Deliver(&PointerHandler::OnPointerDrag, FocusScreenPoint());
        Deliver(&PointerHandler::OnPointerUp, FocusScreenPoint());
        carried_.Reset();
        return;
    }
    const GridItem* cell = grid->gridMap.At(focus_.x, focus_.y);
    Block* block = cell ? cell->liveBlock() : nullptr;
    if (!block) return;
    const BlockMovement* movement = block->gameObject().GetComponent<BlockMovement>();
    // Asked before the press: a taken press changes what the block would answer.
    const bool taken = movement && movement->TakesPress();
    carried_ = Ref<Block>(block);
    pressedAt_ = FocusScreenPoint();
    // A press on a board block shakes it, as a pointer press does, and one with no move left does
    // nothing: only a block the press picked up is carried.
    Deliver(&PointerHandler::OnPointerDown, pressedAt_);
    if (!taken) carried_.Reset();
}

void KeyboardPlay::Cancel() {
    Deliver(&PointerHandler::OnPointerDrag, kFarAway);
    Deliver(&PointerHandler::OnPointerUp, kFarAway);
    carried_.Reset();
}

glm::vec2 KeyboardPlay::FocusScreenPoint() const {
    const GridManager* grid = Board();
    const Camera* camera = Camera::main(const_cast<KeyboardPlay*>(this)->scene());
    if (!grid || !camera) return glm::vec2(0.0f);
    const glm::vec3 at =
        GridManager::GetGridPosition(focus_.x, focus_.y) - glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::vec2(camera->WorldToScreenPoint(at));
}

void KeyboardPlay::PlaceMarker() {
    GameObject* marker = focusMarker.Get();
    if (!marker || focus_.x < 0) return;
    marker->SetActive(true);
    const glm::vec3 at = GridManager::GetGridPosition(focus_.x, focus_.y);
    marker->transform().SetPosition(glm::vec3(at.x, at.y, -2.5f));
}

void KeyboardPlay::Deliver(void (PointerHandler::*hook)(const PointerEvent&), glm::vec2 at) {
    Block* block = carried_.Get();
    BlockMovement* movement = block ? block->gameObject().GetComponent<BlockMovement>() : nullptr;
    if (!movement) return;
    (movement->*hook)(PointerEvent{at, pressedAt_});
}

}  // namespace cl
