// SPDX-License-Identifier: MIT
#include "board/Feedback.hpp"

namespace cl {

void PlaySoundIfIdle(SoundSlot slot) {
    // The slot is a pointer to member, resolved on whichever holder is alive at this call.
    if (AudioManager* holder = AudioManager::instance.Get()) PlayIfIdle(holder->*slot);
}

void PlaySoundAlways(SoundSlot slot) {
    if (AudioManager* holder = AudioManager::instance.Get()) PlayAlways(holder->*slot);
}

void PlayLightImpact(Engine& engine) {
    HapticManager::PlayHaptic(engine, HapticPreset::LightImpact);
}

}  // namespace cl
