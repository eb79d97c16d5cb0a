#include "screens/StartOverlay.hpp"

#include <iostream>

#include "flow/GameManager.hpp"
#include "platform/GameObject.hpp"

namespace cl {

void StartOverlay::BeginPlay() {
    if (!isActiveAndEnabled()) return;
    gameObject().SetActive(false);
    if (GameManager* game = GameManager::instance.Get()) {
        game->StartGame();
    } else {
        std::cerr << "chromalift: no game manager to start the level\n";
    }
}

void StartOverlay::OnPointerDown(const PointerEvent&) {
    // The overlay's own buttons lie above it and take their presses first, so whatever reaches
    // here is a tap outside them.
    BeginPlay();
}

void StartOverlay::Update() {
    const GameManager* game = GameManager::instance.Get();
    if (game && game->finished) gameObject().SetActive(false);
}

}  // namespace cl
