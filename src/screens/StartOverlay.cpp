// SPDX-License-Identifier: MIT
#include "screens/StartOverlay.hpp"

#include <iostream>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "flow/GameManager.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/ui/FadeGroup.hpp"

namespace cl {

void StartOverlay::BeginPlay() {
    if (!isActiveAndEnabled() || leaving_) return;
    leaving_ = true;
    // The level's clock starts now; the fade is only how the overlay leaves.
    if (auto* fade = gameObject().GetComponent<FadeGroup>()) {
        fade->interactable = false;
        fadeLeft_ = kFadeSeconds;
    } else {
        gameObject().SetActive(false);
    }
    if (GameManager* game = GameManager::instance.Get()) {
        game->StartGame();
    } else {
        std::cerr << "chromalift: no game manager to start the level\n";
    }
}

void StartOverlay::OnPointerDown(const PointerEvent& event) {
    // The overlay's own buttons lie above it and take their presses first, so whatever reaches
    // here is a tap outside them.
    BeginPlay();
    // A press on a picker block also picks it up: the first drag of the level is not lost.
    GameObject* below = PointerInput::FindWorldTarget(scene(), event.position);
    const Block* block = below ? below->GetComponent<Block>() : nullptr;
    const GridItem* cell = block ? block->gridItem.Get() : nullptr;
    if (cell && cell->picker) input().HandOver(*below);
}

void StartOverlay::OnKeyDown(Key key) {
    if (key == Key::Enter || key == Key::Space) BeginPlay();
}

void StartOverlay::Update() {
    const GameManager* game = GameManager::instance.Get();
    // Gone at once when the level ended before the tap, or play began without one (a level in
    // progress that came back).
    if (game && (game->finished || game->started) && !leaving_) {
        gameObject().SetActive(false);
        return;
    }
    if (!leaving_) return;
    fadeLeft_ -= frameTime().deltaTime;
    auto* fade = gameObject().GetComponent<FadeGroup>();
    if (fadeLeft_ <= 1e-4f || !fade) {  // a clock summed from frames misses 0 by a little
        gameObject().SetActive(false);
        return;
    }
    fade->alpha = fadeLeft_ / kFadeSeconds;
}

}  // namespace cl
