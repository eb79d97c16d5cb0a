#include "flow/HapticManager.hpp"

#include "flow/GameManager.hpp"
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
    // The vibration switch is checked here once the settings panel exists; until then it is on.
    engine.haptics().Play(preset);
}

}  // namespace cl
