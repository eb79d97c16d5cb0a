// SPDX-License-Identifier: MIT
#include "flow/HapticManager.hpp"

#include "flow/GameManager.hpp"
#include "flow/IconPanel.hpp"
#include "platform/Engine.hpp"
#include "platform/Singleton.hpp"

namespace cl {

void HapticManager::Awake() {
    ClaimSingleton(instance, *this);
}

void HapticManager::PlayHaptic(Engine& engine, HapticPreset preset) {
    // Phones get no haptics at all. Without a GameManager the platform itself decides.
    const GameManager* game = GameManager::instance.Get();
    const bool android = game ? game->isAndroid : engine.display().isAndroid();
    if (android) return;
    // Without a settings panel vibration counts as on.
    const IconPanel* settings = IconPanel::instance.Get();
    if (settings && settings->vibrationMuted) return;
    engine.haptics().Play(preset);
}

}  // namespace cl
